// Stored FTP passwords on arbitrary text. A stored field of either form (the protected one, a
// marker then Base64, and the older plain Base64) decodes without fault; a protected field
// opens only as a password that was sealed with the key (the seeds' passwords), never as
// garbage, whatever was changed in it. A password encoded is protected, reads as no older
// form, and decodes to itself.
#include <QStringDecoder>

#include "FuzzSupport.h"
#include "ftp/modEncrypt.h"
#include "platform/FtpSecrets.h"

namespace {

// The passwords the seed corpus holds sealed with the key below.
const QStringList kSealed = {QStringLiteral("secret"), QStringLiteral(u"p\u00e4ss w\u20acrd")};

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzsupport::start("fuzz_password", false);
    // A fixed key, so the seeds open.
    QByteArray key;
    for (int i = 0; i < 32; ++i)
        key += char(i);
    platform::setUserKeyFile(fuzzsupport::writeInput(QStringLiteral("password.key"), key));
    return 0;
}

// The first byte chooses: even, the rest is a stored field; odd, a password to encode. Either is
// UTF-8 with a leading U+FEFF kept.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless
                                                    | QStringConverter::Flag::ConvertInitialBom);
    const QString text = utf8(fuzzsupport::bytesOf(data + 1, size - 1));
    if (data[0] % 2 == 0) {
        const QString password = modEncrypt::DecodePassword(text);
        if (modEncrypt::IsProtected(text) && !password.isEmpty() && !kSealed.contains(password))
            std::abort();
        if (!modEncrypt::IsProtected(text) && password != modEncrypt::Base64Decode(text))
            std::abort();
        return 0;
    }
    const QString stored = modEncrypt::EncodePassword(text);
    if (text.isEmpty() != stored.isEmpty())
        std::abort();
    if (text.isEmpty())
        return 0;
    if (!modEncrypt::IsProtected(stored) || !modEncrypt::Base64Decode(stored).isEmpty()
        || modEncrypt::DecodePassword(stored) != text)
        std::abort();
    return 0;
}
