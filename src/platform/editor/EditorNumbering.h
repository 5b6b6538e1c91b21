#pragma once
// Line-number labels: the first line shows NumberingStart, drawn in the NumberingStyle's base
// (1 decimal, 2 hexadecimal, 3 octal, 4 binary; any other style draws decimal).
#include <QString>

namespace platform::editornumbering {

bool isDecimal(int style);
// The label of editor line `line` (counted from 0).
QString label(qint32 start, int style, long line);
// The widest label a text of `lines` lines shows (to size the margin).
QString widestLabel(qint32 start, int style, long lines);

} // namespace platform::editornumbering
