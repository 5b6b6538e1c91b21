#pragma once
// Line-end conversion shared by the editor, the code boxes, the clipboard and the output views.
#include <QString>

namespace platform {

// text with every line end (CR LF, a lone CR or a lone LF) as one LF.
QString toLineFeeds(QString text);

} // namespace platform
