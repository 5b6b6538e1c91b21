#pragma once
// Colour numbers as the graphics tools store them: &HBBGGRR& for a plain colour (red in the low
// byte) and &H800000nn& for system colour nn. Cells are compared by these numbers, never by the
// colour drawn, so an untouched cell never reads as cleared even where the window background is
// itself white.
#include <QColor>
#include <QtGlobal>

class QPalette;

namespace graphics {

constexpr quint32 kRed = 0x000000FF;              // a set pixel
constexpr quint32 kWhite = 0x00FFFFFF;            // a cleared pixel
constexpr quint32 kBlack = 0x00000000;
constexpr quint32 kInactiveCaption = 0x80000003;  // system colour 3
constexpr quint32 kWindowBackground = 0x80000005; // system colour 5: an untouched cell
constexpr quint32 kWindowFrame = 0x80000006;      // system colour 6
constexpr quint32 kWindowText = 0x80000008;       // system colour 8
constexpr quint32 kButtonText = 0x80000012;       // system colour 18

constexpr bool isSystemColour(quint32 colour) { return (colour & 0x80000000u) != 0; }

// The colour to draw for a colour number: a plain colour as itself, a system colour as the
// palette's equivalent.
QColor displayColour(quint32 colour, const QPalette& palette);

} // namespace graphics
