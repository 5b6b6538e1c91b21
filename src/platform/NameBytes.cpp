/*
 * Decides whether a name's bytes can be reached by a UTF-8 path and, when not, builds and shows a
 * message that spells the name byte by byte. reachableName makes the decision; notUtf8Message
 * formats the text with bytesShown, and sayNotUtf8 puts it in a box through the prompter service.
 */
#include "platform/NameBytes.h"

#include <QFile>
#include <algorithm>

#include "platform/Platform.h"
#include "platform/Prompter.h"
#include "platform/Windows1252.h"

namespace platform {
namespace {

// The name as the system holds it: its UTF-8 characters as they are, every other byte (and
// every control character) as \xHH.
QString bytesShown(const QByteArray& bytes)
{
    QString shown;
    for (qsizetype i = 0; i < bytes.size();) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        // Length from the lead byte: 1 below 0x80, then 4, 3 or 2 from 0xF0, 0xE0, 0xC0; a byte
        // from 0x80 to 0xBF gets 0 and is always escaped. Bytes 41 C3 show as "A\xC3", the C3
        // being cut short.
        const qsizetype length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
        const bool control = lead < 0x20 || lead == 0x7F;
        const QByteArrayView character = QByteArrayView(bytes).sliced(i, std::min(length, bytes.size() - i));
        if (length > 0 && !control && character.size() == length && isValidUtf8(character)) {
            shown += utf8Text(character);
            i += length;
        } else {
            shown += QStringLiteral("\\x") + QString::number(lead, 16).toUpper().rightJustified(2, u'0');
            ++i;
        }
    }
    return shown;
}

} // namespace

std::optional<QString> reachableName(const QByteArray& bytes)
{
    if (!isValidUtf8(bytes))
        return std::nullopt;
    QString name = utf8Text(bytes);
    // Valid UTF-8 is still refused when encoding the decoded string back does not give the same
    // bytes, as when decoding dropped a leading U+FEFF.
    if (QFile::encodeName(name) != bytes)
        return std::nullopt;
    return name;
}

QString notUtf8Message(const QString& kind, const QByteArray& bytes)
{
    return QStringLiteral("The %1 \"%2\" cannot be opened: its name is not UTF-8, and the program reaches "
                          "files and folders by UTF-8 names only. Rename it to open it.")
        .arg(kind, bytesShown(bytes));
}

void sayNotUtf8(const QString& kind, const QByteArray& bytes)
{
    prompter().message(notUtf8Message(kind, bytes), MsgButtons::Ok, MsgIcon::Exclamation, QString());
}

} // namespace platform
