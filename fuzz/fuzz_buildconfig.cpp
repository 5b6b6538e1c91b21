// Choosing a build configuration on an arbitrary compile folder: configuration files of any
// name (bytes that are not UTF-8 included) and any content. Every name offered is one a path
// reaches, ends in "cmp" and stands in order (ignoring letter case, then by exact text); every
// file so named is offered once. The configuration chosen for a document fits its name or its
// language, and no configuration offered before it does; none is chosen when none fits.
#include <QSet>

#include "FuzzSupport.h"
#include "app/modApp.h"
#include "build/BuildConfig.h"
#include "build/CompileCommand.h"
#include "platform/Windows1252.h"

namespace {

bool same(const BuildConfig::Configuration& a, const BuildConfig::Configuration& b)
{
    return a.Language == b.Language && a.Extension == b.Extension && a.Compile == b.Compile
           && a.Variables == b.Variables && a.RunWhenComplete == b.RunWhenComplete
           && a.InputForOutput == b.InputForOutput && a.CaptureOutput == b.CaptureOutput;
}

bool inOrder(const QString& a, const QString& b)
{
    const int folded = QString::compare(a, b, Qt::CaseInsensitive);
    return folded != 0 ? folded < 0 : a < b;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzsupport::start("fuzz_buildconfig", false, {"compile"});
    return 0;
}

// Parts separated by NUL: the document's name, its language, then file names and contents in
// turns (up to eight files).
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QList<QByteArray> parts = fuzzsupport::bytesOf(data, size).split('\0');
    const QByteArray folder = QFile::encodeName(BuildConfig::Folder());
    fuzzsupport::emptyFolder(folder);
    QSet<QByteArray> made;
    for (qsizetype i = 2; i + 1 < parts.size() && made.size() < 8; i += 2) {
        const QByteArray name = fuzzsupport::entryName(parts[i]);
        if (!name.isEmpty() && fuzzsupport::writeRawFile(folder + '/' + name, parts[i + 1]))
            made.insert(name);
    }

    const QStringList names = BuildConfig::ListConfigurations();
    QSet<QByteArray> offered;
    for (qsizetype i = 0; i < names.size(); ++i) {
        const QByteArray bytes = QFile::encodeName(names[i]);
        if (!names[i].endsWith(QLatin1String("cmp")) || !made.contains(bytes) || offered.contains(bytes))
            std::abort();
        if (i > 0 && !inOrder(names[i - 1], names[i]))
            std::abort();
        offered.insert(bytes);
    }
    for (const QByteArray& name : made) {
        // A name a path reaches (valid UTF-8), ending in "cmp", is offered.
        if (platform::isValidUtf8(name) && name.endsWith("cmp") && !offered.contains(name))
            std::abort();
    }

    const QString extension = modApp::GetExtension(QString::fromUtf8(parts.value(0)));
    const QString language = QString::fromUtf8(parts.value(1));
    const auto chosen = CompileCommand::ChooseConfiguration(names, extension, language);
    for (const QString& name : names) {
        const BuildConfig::Configuration configuration = BuildConfig::Read(BuildConfig::PathOf(name));
        const bool fits = configuration.Extension.toLower() == extension
                          || configuration.Language.toLower() == language.toLower();
        if (BuildConfig::Serves(configuration, extension, language) != fits)
            std::abort();
        if (fits) {
            if (!chosen || !same(*chosen, configuration))
                std::abort();
            return 0;
        }
    }
    if (chosen)
        std::abort();
    return 0;
}
