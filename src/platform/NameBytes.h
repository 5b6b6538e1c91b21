#pragma once
// Names of files and folders as the system holds them: bytes. Qt hands every name to the system
// as UTF-8, so a name whose bytes are not UTF-8 has no path that reaches it; the program says so
// wherever such a name reaches it (a folder's listing, the command line) instead of opening a
// look-alike.
#include <QByteArray>
#include <QString>
#include <optional>

namespace platform {

// The string a path needs to reach the name of these bytes; nullopt when no string does. Qt's
// own decoding would name another file: it leaves out bytes that are not UTF-8 and drops a
// U+FEFF at a name's start.
std::optional<QString> reachableName(const QByteArray& bytes);

// What opening a name no path reaches says; kind is "file" or "folder". The name is shown as the
// system holds it, each byte that is not part of a UTF-8 character as \xHH, so it is told apart
// from a twin whose UTF-8 name reads the same.
QString notUtf8Message(const QString& kind, const QByteArray& bytes);
// Tells the user so, in a message box.
void sayNotUtf8(const QString& kind, const QByteArray& bytes);

} // namespace platform
