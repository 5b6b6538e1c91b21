// Parameter strings on arbitrary text, as Compile and Run and the build configurations start a
// program with them: blanks and tabs separate arguments, double quotes group (and are never part
// of an argument), an unquoted ">name" (glued to a word or not) sends the output to that file,
// the last such name winning. Arguments quoted one by one, with the output file after a ">",
// split into the same arguments and output file again. In a build configuration's argument
// line, "%s" and "%e" stand in their word for the source path and the output name as they are:
// what those hold is never split or read as a placeholder again.
#include "FuzzSupport.h"
#include "build/CompileCommand.h"
#include "platform/Shell.h"

namespace {

// Stand-ins no parameter string holds (the string's own are taken out first).
const QChar kSourceMark(0xE000);
const QChar kOutputMark(0xE001);

QString requoted(const QStringList& arguments, const QString& redirect)
{
    QStringList words;
    for (const QString& argument : arguments)
        words.append(u'"' + argument + u'"');
    if (!redirect.isEmpty())
        words.append(QStringLiteral(">\"") + redirect + u'"');
    return words.join(u' ');
}

bool holdsAny(const QString& text, QStringView characters)
{
    for (const QChar c : characters)
        if (text.contains(c))
            return true;
    return false;
}

} // namespace

// The text is the parameter string, then after a NUL the source path, then after another NUL
// the output name (none when there is no second NUL).
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QList<QByteArray> parts = fuzzsupport::bytesOf(data, size).split('\0');
    QString parameters = QString::fromUtf8(parts.value(0));
    parameters.remove(kSourceMark).remove(kOutputMark);
    const QString source = QString::fromUtf8(parts.value(1));
    const std::optional<QString> output =
        parts.size() > 2 ? std::optional<QString>(QString::fromUtf8(parts.value(2))) : std::nullopt;

    QString redirect = QStringLiteral("untouched");
    const QStringList arguments = platform::splitParameters(parameters, &redirect);
    const bool quoted = parameters.contains(u'"');
    for (const QString& word : arguments + QStringList{redirect}) {
        if (word.contains(u'"'))
            std::abort();
        if (!quoted && holdsAny(word, u" \t>"))
            std::abort();
    }
    if (!parameters.contains(u'>') && !redirect.isEmpty())
        std::abort();
    QString again;
    if (platform::splitParameters(requoted(arguments, redirect), &again) != arguments || again != redirect)
        std::abort();

    // The arguments with the stand-ins, the stand-ins then replaced: a word that only an
    // empty name filled is dropped, as the command drops it.
    QString markedRedirect;
    const QStringList marked = CompileCommand::ArgumentList(
        parameters, QString(kSourceMark), output ? std::optional<QString>(QString(kOutputMark)) : std::nullopt,
        &markedRedirect);
    QStringList expected;
    for (const QString& word : marked) {
        QString filled = word;
        filled.replace(kSourceMark, source);
        if (output)
            filled.replace(kOutputMark, *output);
        if (filled.isEmpty() && !word.isEmpty())
            continue;
        expected.append(filled);
    }
    QString filledRedirect;
    if (CompileCommand::ArgumentList(parameters, source, output, &filledRedirect) != expected
        || filledRedirect != redirect || markedRedirect != redirect)
        std::abort();
    return 0;
}
