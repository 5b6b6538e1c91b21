#include "platform/FtpSecrets.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageAuthenticationCode>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <cstdio>

namespace platform {
namespace {

constexpr int kKeyBytes = 32;
constexpr int kNonceBytes = 16;
constexpr int kTagBytes = 16;
constexpr char kVersion = 1;

QString g_keyFile;

QByteArray randomBytes(int count)
{
    QByteArray bytes(count, Qt::Uninitialized);
    QRandomGenerator::system()->generate(reinterpret_cast<quint32*>(bytes.data()),
                                         reinterpret_cast<quint32*>(bytes.data() + count));
    return bytes;
}

QByteArray hmac(const QByteArray& key, const QByteArray& message)
{
    return QMessageAuthenticationCode::hash(message, key, QCryptographicHash::Sha256);
}

// The user's key: read from its file, or (when make is set) made and stored there when there
// is none yet.
std::optional<QByteArray> userKey(bool make)
{
    const QString path = userKeyFile();
    QFile file(path);
    if (file.exists() || !make) {
        if (!file.open(QIODevice::ReadOnly))
            return std::nullopt;
        const QByteArray key = file.readAll();
        if (key.size() != kKeyBytes)
            return std::nullopt;
        return key;
    }
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return std::nullopt;
    const QByteArray key = randomBytes(kKeyBytes);
    if (!writeOwnerOnlyFile(path, key))
        return std::nullopt;
    return key;
}

// Counter-mode keystream from HMAC-SHA256, XORed over the bytes (sealing and opening alike).
QByteArray applyKeystream(const QByteArray& key, const QByteArray& nonce, const QByteArray& bytes)
{
    const QByteArray encryptionKey = hmac(key, "quenvo ftp password encryption");
    QByteArray out = bytes;
    QByteArray block;
    for (qsizetype i = 0; i < out.size(); ++i) {
        if (i % 32 == 0) {
            QByteArray counter(4, '\0');
            const quint32 n = quint32(i / 32);
            for (int b = 0; b < 4; ++b)
                counter[b] = char((n >> (24 - 8 * b)) & 0xFF);
            block = hmac(encryptionKey, nonce + counter);
        }
        out[i] = char(out[i] ^ block[i % 32]);
    }
    return out;
}

QByteArray tagOf(const QByteArray& key, const QByteArray& sealedWithoutTag)
{
    return hmac(hmac(key, "quenvo ftp password authentication"), sealedWithoutTag).left(kTagBytes);
}

bool sameBytes(const QByteArray& a, const QByteArray& b)
{
    if (a.size() != b.size())
        return false;
    unsigned char difference = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        difference |= static_cast<unsigned char>(a[i] ^ b[i]);
    return difference == 0;
}

} // namespace

QString userKeyFile()
{
    if (!g_keyFile.isEmpty())
        return g_keyFile;
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation)
           + QStringLiteral("/ftp-password.key");
}

void setUserKeyFile(const QString& path) { g_keyFile = path; }

std::optional<QByteArray> protectForUser(const QByteArray& plain)
{
    const auto key = userKey(true);
    if (!key)
        return std::nullopt;
    const QByteArray nonce = randomBytes(kNonceBytes);
    const QByteArray body = QByteArray(1, kVersion) + nonce + applyKeystream(*key, nonce, plain);
    return body + tagOf(*key, body);
}

std::optional<QByteArray> unprotectForUser(const QByteArray& sealed)
{
    if (sealed.size() < 1 + kNonceBytes + kTagBytes || sealed[0] != kVersion)
        return std::nullopt;
    const auto key = userKey(false);
    if (!key)
        return std::nullopt;
    const QByteArray body = sealed.left(sealed.size() - kTagBytes);
    if (!sameBytes(tagOf(*key, body), sealed.right(kTagBytes)))
        return std::nullopt;
    const QByteArray nonce = body.mid(1, kNonceBytes);
    return applyKeystream(*key, nonce, body.mid(1 + kNonceBytes));
}

bool writeOwnerOnlyFile(const QString& path, const QByteArray& bytes, QString* error)
{
    auto failed = [&](const QString& why) {
        if (error)
            *error = why;
        return false;
    };
    const QFileInfo target(path);
    const QString temporary = target.absolutePath() + QStringLiteral("/.")
                              + target.fileName() + QStringLiteral(".%1.tmp")
                                                        .arg(QRandomGenerator::system()->generate(), 8, 16,
                                                             QLatin1Char('0'));
    QFile file(temporary);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        return failed(file.errorString());
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        const QString why = file.errorString();
        file.remove();
        return failed(why);
    }
    file.close();
    // rename() replaces the old file in one step; QFile::rename would refuse an existing one.
    if (std::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(path).constData()) != 0) {
        QFile::remove(temporary);
        return failed(QStringLiteral("The file could not be replaced."));
    }
    return true;
}

} // namespace platform
