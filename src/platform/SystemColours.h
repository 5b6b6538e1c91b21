#pragma once
// Colour numbers as the program stores them: &HBBGGRR& for a plain colour (red in the low byte)
// and &H800000nn& for system colour nn, the classic Windows colour index, drawn as the palette
// colour that plays the same part.
#include <QColor>
#include <QtGlobal>

class QPalette;

namespace platform {

// The system colour indexes the program names.
enum SystemColourIndex {
    ActiveCaptionColour = 2,
    InactiveCaptionColour = 3,
    WindowBackgroundColour = 5,
    WindowFrameColour = 6,
    WindowTextColour = 8,
    ButtonTextColour = 18,
    TooltipBackgroundColour = 24,
};

constexpr quint32 systemColour(int index)
{
    return 0x80000000u | quint32(index & 0xFF);
}

constexpr bool isSystemColour(quint32 colour)
{
    return (colour & 0xFFFFFF00u) == 0x80000000u;
}

// The palette's colour for a system colour index (the window background for an index without
// a part of its own).
QColor systemColourOf(int index, const QPalette& palette);
// The colour to draw for a colour number: a plain colour as itself, a system colour as the
// palette's equivalent.
QColor colourOf(quint32 colour, const QPalette& palette);
// A colour as &HBBGGRR&.
quint32 colourNumber(const QColor& colour);

} // namespace platform
