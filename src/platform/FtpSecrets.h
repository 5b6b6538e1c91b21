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

// nullopt when the key cannot be read or made; error then names the key file and what is
// wrong with it. A key file that is there but damaged is never replaced: the passwords
// sealed with it would be lost for good.
std::optional<QByteArray> protectForUser(const QByteArray& plain, QString* error = nullptr);
// nullopt when the bytes were not sealed with this user's key or were changed since, or when
// the key cannot be read; error then names the key file and what is wrong with it (it stays
// "" when the key is sound and the bytes are at fault).
std::optional<QByteArray> unprotectForUser(const QByteArray& sealed, QString* error = nullptr);

// The key file; tests point it into a temporary folder ("" restores the per-user one).
QString userKeyFile();
void setUserKeyFile(const QString& path);

// Writes bytes to path atomically (a failed write leaves the old file whole; the new one is on
// disk before it replaces the old), the new file readable and writable by its owner only from
// the moment it exists.
bool writeOwnerOnlyFile(const QString& path, const QByteArray& bytes, QString* error = nullptr);

} // namespace platform
