#pragma once
// Line ends: finding the one a text uses and converting between them. Shared by the editor, the
// code boxes, the clipboard and the output views.
#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace platform {

enum class LineEnd { Lf, CrLf, Cr };

// text with every line end (CR LF, a lone CR or a lone LF) as one LF.
QString toLineFeeds(QString text);
// text with every line end (CR LF, a lone CR or a lone LF) as `end`.
QString withLineEnds(QString text, LineEnd end);

// The first line end of a text, so new lines can match the lines already there; LF for a text
// without one.
LineEnd firstLineEnd(QStringView text);
LineEnd firstLineEnd(QByteArrayView text);

} // namespace platform
