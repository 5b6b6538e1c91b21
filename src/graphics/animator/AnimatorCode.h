#pragma once
// The animator's code output: the row texts of its three frames and the player0: block written
// for each of them.
#include <QList>
#include <QString>
#include <QStringList>

namespace AnimatorCode {

constexpr int kFrames = 3;
constexpr int kCellsPerFrame = 128; // 8 columns by 16 rows
constexpr int kCells = kFrames * kCellsPerFrame;

// The row-text table of all 384 frame cells: entry k - 1 holds frame k's sixteen row texts,
// row 0 (top) first, each " %" and the row's eight digits. Cells missing from a short list read
// as off.
QList<QStringList> frameRowTexts(const QList<quint32>& cellColours);

// One frame's sprite data block from its row texts: rows 7 up to 0 when eightRows, else rows
// 15 up to 0.
QString frameBlock(const QStringList& rowTexts, bool eightRows);

} // namespace AnimatorCode
