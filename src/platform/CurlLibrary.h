#pragma once
// libcurl is not linked: the FTP session's first call loads it (CurlOnDemand.cpp), trying
// the library files in turn, and the first that loads and is new enough serves the rest of
// the run.
#include <QString>
#include <QStringList>

namespace platform::curl {

// The oldest libcurl the FTP session works with: it sets options that came with 7.85.
constexpr unsigned kMinimumVersion = 0x075500;

// The files tried, in order: the OpenSSL build (Debian's libcurl4), then the GnuTLS build
// (libcurl3-gnutls).
QStringList defaultLibraryNames();

// Loads the library at the first call; true when one serves.
bool load();
// Why none serves, for the user: the version needed, the files tried and the version of one
// found too old. "" when one serves.
QString fault();
// The library in use, for messages: its version and file ("7.88.1 (libcurl.so.4)").
QString inUse();

// Tests: the files the next call into curl tries instead, as if none had been loaded yet.
// A library loaded before stays in memory unused: no handle made with it may be used after.
void useLibraries(const QStringList& names);

} // namespace platform::curl
