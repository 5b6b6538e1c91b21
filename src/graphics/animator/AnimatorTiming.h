#pragma once
// How the animator reads its two animation boxes: the number of cycles a run plays and the
// wait after each frame.
#include <QString>

#include <optional>

namespace AnimatorTiming {

// The number at the start of text: leading blanks skipped, then an optional sign, digits with
// an optional decimal point and an optional exponent; whatever follows is ignored. Text that
// does not begin with a number, or whose number a double cannot hold, reads as 0.
double leadingNumber(const QString& text);

// The cycles a run plays for the "Cycles" text: its number rounded to the nearest whole number,
// a half going to the even one. A number beyond -32768 to 32767 plays no cycle.
int cycleCount(const QString& text);

// The wait in seconds after a frame for the "Speed" text: (10 - speed) / 10 when the speed is
// exactly one of 1 to 9, otherwise none (the next frame follows at once).
std::optional<double> speedWait(const QString& text);

} // namespace AnimatorTiming
