#pragma once
// Remote folder listings: one entry per name with its size, kind and times, parsed from the
// server's MLSD lines or from the usual Unix and DOS forms of LIST. Pure functions; a line
// that is none of these forms (a "total" line, a banner, garbage) yields no entry.
#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

namespace platform {

// The attribute bits of an entry: a folder, or an ordinary file.
constexpr quint32 kFtpDirectory = 0x10;
constexpr quint32 kFtpNormal = 0x80;

struct FtpEntry {
    QString name;
    qint64 size = 0;
    quint32 attributes = 0;
    QDateTime created;   // UTC; invalid when the listing gives no time
    QDateTime modified;  // UTC; invalid when the listing gives no time
};

// One "fact=value;...; name" line of MLSD. The entries for the folder itself and its parent
// give nullopt, as does a line without facts.
std::optional<FtpEntry> parseMlsdLine(const QString& line);

// One LIST line in the Unix form ("drwxr-xr-x 2 owner group 4096 Jan 5 12:00 name"), the
// group column optional, the year in place of the time for older entries. A time without a
// year lies in the year before now when it would otherwise be more than a day ahead of now.
// A symbolic link is listed under its own name ("link -> target" loses " -> target") as a
// folder, since links on servers mostly lead to folders and a folder can be entered.
std::optional<FtpEntry> parseUnixListLine(const QString& line, const QDateTime& nowUtc);

// One LIST line in the DOS form ("01-15-24  03:04PM  <DIR>  name" or a size for a file).
std::optional<FtpEntry> parseDosListLine(const QString& line);

// A LIST line in either form.
std::optional<FtpEntry> parseListLine(const QString& line, const QDateTime& nowUtc);

// Every entry of a listing's bytes (lines end in CR LF or LF; names decoded as UTF-8 when
// valid, else Windows-1252), "." and ".." left out. legacyNames, when given, tells whether
// the bytes were not UTF-8.
QList<FtpEntry> parseListing(const QByteArray& bytes, bool mlsd, const QDateTime& nowUtc,
                             bool* legacyNames = nullptr);

// Whether a name matches a search pattern of "*" (any run) and "?" (one character), letters
// compared without regard to case. An empty pattern, "*" and "*.*" match every name.
bool matchesFtpPattern(const QString& name, const QString& pattern);

} // namespace platform
