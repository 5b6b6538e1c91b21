#pragma once
// Colour numbers as the graphics tools store them (platform/SystemColours.h). Cells are compared
// by these numbers, never by the colour drawn, so an untouched cell never reads as cleared even
// where the window background is itself white.
#include <QColor>
#include <QtGlobal>

#include "platform/SystemColours.h"

class QPalette;

namespace graphics {

constexpr quint32 kRed = 0x000000FF;              // a set pixel
constexpr quint32 kWhite = 0x00FFFFFF;            // a cleared pixel
constexpr quint32 kBlack = 0x00000000;
constexpr quint32 kInactiveCaption = platform::systemColour(platform::InactiveCaptionColour);
constexpr quint32 kWindowBackground = platform::systemColour(platform::WindowBackgroundColour);  // an untouched cell
constexpr quint32 kWindowFrame = platform::systemColour(platform::WindowFrameColour);
constexpr quint32 kWindowText = platform::systemColour(platform::WindowTextColour);
constexpr quint32 kButtonText = platform::systemColour(platform::ButtonTextColour);

using platform::isSystemColour;

// The colour to draw for a colour number: a plain colour as itself, a system colour as the
// palette's equivalent.
QColor displayColour(quint32 colour, const QPalette& palette);

} // namespace graphics
