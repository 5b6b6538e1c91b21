#include "platform/FtpSecrets.h"

#include "platform/ProgramFolder.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageAuthenticationCode>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unistd.h>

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

QString keyFault(const QString& path, const QString& what)
{
    return QStringLiteral("The password key file \"%1\" %2").arg(path, what);
}

// The key in its file. A key file that is not one (a pipe, a device, a folder) is not opened:
// reading it could block for ever or never end.
std::optional<QByteArray> readKey(const QString& path, QString* error)
{
    auto failed = [&](const QString& what) -> std::optional<QByteArray> {
        if (error)
            *error = keyFault(path, what);
        return std::nullopt;
    };
    if (!isRegularFile(path))
        return failed(QStringLiteral("is not a regular file."));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return failed(QStringLiteral("cannot be read: %1").arg(file.errorString()));
    const QByteArray key = file.read(kKeyBytes + 1);
    if (file.error() != QFileDevice::NoError)
        return failed(QStringLiteral("cannot be read: %1").arg(file.errorString()));
    if (key.size() != kKeyBytes)
        return failed(QStringLiteral("is damaged: it holds %1 bytes, and a key is %2.").arg(file.size()).arg(kKeyBytes));
    return key;
}

// A file of bytes beside path, readable and writable by its owner only, on disk when this
// returns; "" (and error) when it cannot be made.
QString writeBeside(const QString& path, const QByteArray& bytes, QString* error)
{
    const QFileInfo target(path);
    const QString temporary = target.absolutePath() + QStringLiteral("/.") + target.fileName()
                              + QStringLiteral(".%1.tmp").arg(QRandomGenerator::system()->generate(), 8, 16,
                                                               QLatin1Char('0'));
    QFile file(temporary);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        if (error)
            *error = file.errorString();
        return QString();
    }
    if (file.write(bytes) != bytes.size() || !file.flush() || ::fsync(file.handle()) != 0) {
        if (error)
            *error = file.errorString();
        file.remove();
        return QString();
    }
    return temporary;
}

// Makes the key file with a new key, unless another running instance made one first: then
// that one is the key. The file appears whole or not at all.
std::optional<QByteArray> makeKey(const QString& path, QString* error)
{
    auto failed = [&](const QString& why) -> std::optional<QByteArray> {
        if (error)
            *error = keyFault(path, QStringLiteral("could not be made: %1").arg(why));
        return std::nullopt;
    };
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return failed(QStringLiteral("its folder could not be made."));
    const QByteArray key = randomBytes(kKeyBytes);
    QString why;
    const QString temporary = writeBeside(path, key, &why);
    if (temporary.isEmpty())
        return failed(why);
    // A link, unlike a rename, never replaces a file that is there already.
    const int linked = ::link(QFile::encodeName(temporary).constData(), QFile::encodeName(path).constData());
    const int linkError = errno;
    QFile::remove(temporary);
    if (linked == 0)
        return key;
    if (linkError == EEXIST)
        return readKey(path, error);
    return failed(QString::fromLocal8Bit(std::strerror(linkError)));
}

// The user's key: read from its file, or (when make is set) made and stored there when there
// is none yet.
std::optional<QByteArray> userKey(bool make, QString* error)
{
    const QString path = userKeyFile();
    const QFileInfo info(path);
    // A link to nowhere is there too: it is no key, and nothing is written through it.
    if (info.exists() || info.isSymLink())
        return readKey(path, error);
    if (!make) {
        if (error)
            *error = keyFault(path, QStringLiteral("is missing, so the stored password cannot be opened."));
        return std::nullopt;
    }
    return makeKey(path, error);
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

std::optional<QByteArray> protectForUser(const QByteArray& plain, QString* error)
{
    const auto key = userKey(true, error);
    if (!key)
        return std::nullopt;
    const QByteArray nonce = randomBytes(kNonceBytes);
    const QByteArray body = QByteArray(1, kVersion) + nonce + applyKeystream(*key, nonce, plain);
    return body + tagOf(*key, body);
}

std::optional<QByteArray> unprotectForUser(const QByteArray& sealed, QString* error)
{
    if (sealed.size() < 1 + kNonceBytes + kTagBytes || sealed[0] != kVersion)
        return std::nullopt;
    const auto key = userKey(false, error);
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
    const QString temporary = writeBeside(path, bytes, error);
    if (temporary.isEmpty())
        return false;
    // rename() replaces the old file in one step; QFile::rename would refuse an existing one.
    if (std::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(path).constData()) != 0) {
        QFile::remove(temporary);
        if (error)
            *error = QStringLiteral("The file could not be replaced.");
        return false;
    }
    return true;
}

} // namespace platform
