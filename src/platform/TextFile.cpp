#include "platform/TextFile.h"

#include "platform/ProgramFolder.h"
#include "platform/Windows1252.h"

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>

namespace platform {

QString decodeText(const QByteArray& bytes, TextEncoding* encoding)
{
    // A byte-order mark stays in the text so that saving writes the same bytes back; Stateless
    // makes a sequence cut off at the end an error instead of something to wait for.
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom
                                                       | QStringConverter::Flag::Stateless);
    QString text = decoder(bytes);
    if (!decoder.hasError()) {
        if (encoding)
            *encoding = TextEncoding::Utf8;
        return text;
    }
    if (encoding)
        *encoding = TextEncoding::Windows1252;
    return decodeWindows1252(bytes);
}

QByteArray encodeText(const QString& text, TextEncoding encoding)
{
    // A Windows-1252 text that gained characters the code page lacks goes out as UTF-8:
    // never lose them to "?".
    if (encoding == TextEncoding::Windows1252 && fitsWindows1252(text))
        return encodeWindows1252(text);
    return text.toUtf8();
}

TextReadResult readTextFile(const QString& path)
{
    TextReadResult result;
    if (!isRegularFile(path)) {
        result.error = QStringLiteral("Not a file: %1").arg(path);
        return result;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        result.error = file.errorString();
        return result;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        result.error = file.errorString();
        return result;
    }
    result.text = decodeText(bytes, &result.encoding);
    result.ok = true;
    return result;
}

bool writeBytesAtomically(const QString& path, const QByteArray& bytes, QString* error)
{
    QSaveFile file(path);
    // Where the folder cannot hold the temporary file, write the file in place instead.
    file.setDirectWriteFallback(true);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    if (file.write(bytes) != bytes.size()) {
        if (error)
            *error = file.errorString();
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

bool writeTextFile(const QString& path, const QString& text, TextEncoding encoding, QString* error)
{
    return writeBytesAtomically(path, encodeText(text, encoding), error);
}

} // namespace platform
