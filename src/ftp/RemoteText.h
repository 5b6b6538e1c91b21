#pragma once
// The bytes a document's text is stored on a server as: in the encoding it was read with (a
// new document's UTF-8), and as UTF-8 once it holds a character Windows-1252 cannot
// represent, never with "?". Line ends go as the text has them; the connection sends each as
// one CR LF.
#include <QByteArray>
#include <QString>

#include "platform/TextFile.h"

// format: the document's; becomes the one the bytes are in, which the document keeps once
// they are stored.
QByteArray RemoteFileBytes(const QString& text, platform::TextFormat& format);
