#pragma once
// The per-user protection of stored FTP passwords, and owner-only files.
//
// Protection seals bytes with a secret key of this user, made at first use and kept in a file
// only they can read (in the per-user configuration folder). Sealed bytes carry a random
// nonce and an authentication tag: they open only with the same key, so a password copied to
// another user or machine, or damaged, opens as nothing rather than as garbage.
#include <QByteArray>
#include <QString>
#include <optional>

namespace platform {

// nullopt when the key cannot be read or made.
std::optional<QByteArray> protectForUser(const QByteArray& plain);
// nullopt when the bytes were not sealed with this user's key or were changed since.
std::optional<QByteArray> unprotectForUser(const QByteArray& sealed);

// The key file; tests point it into a temporary folder ("" restores the per-user one).
QString userKeyFile();
void setUserKeyFile(const QString& path);

// Writes bytes to path atomically (a failed write leaves the old file whole), the new file
// readable and writable by its owner only from the moment it exists.
bool writeOwnerOnlyFile(const QString& path, const QByteArray& bytes, QString* error = nullptr);

} // namespace platform
