// The language file loader on arbitrary file contents: the file is read from the lang folder of
// a program folder in memory (/dev/shm where there is one), registered, extends the file-type strings and adds its menu item; a
// file that cannot be read fails with an exception and changes nothing. The language's lexer
// then colours a few lines, and every line's runs must cover the line exactly.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>

#include "app/modAPI.h"
#include "app/modApp.h"
#include "platform/ProgramFolder.h"
#include "platform/editor/EditorGlobals.h"
#include "platform/editor/EditorLexers.h"

namespace {
QTemporaryDir* g_folder = nullptr;

const QByteArray kSample[] = {
    "  if a = 1 then goto done ; a comment\n",
    "  lda #$FF ; load \"it\"\n",
    "<html attr=\"x\">&amp; text <!-- open\n",
    "still in -->  /* block */ 'quoted' rem words\n",
    "\n",
};
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "fuzz_lng";
    static char* argv[] = {name, nullptr};
    new QGuiApplication(argc, argv);
    // Each run writes the file anew: a folder in memory keeps that cheap.
    const bool shm = QDir(QStringLiteral("/dev/shm")).exists();
    g_folder = shm ? new QTemporaryDir(QStringLiteral("/dev/shm/fuzz_lng-XXXXXX")) : new QTemporaryDir;
    QDir(g_folder->path()).mkpath(QStringLiteral("lang"));
    platform::setProgramFolder(g_folder->path());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    {
        QFile file(platform::programPath(QStringLiteral("lang/fuzz.lng")));
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
            std::abort();
    }
    modAPI::SetBuiltInFileTypes();
    platform::EditorGlobals::instance().reset();

    QStringList menu;
    bool loaded = true;
    try {
        modApp::LoadLanguages([&](const QString& caption) { menu << caption; });
    } catch (const std::runtime_error&) {
        loaded = false;
    }
    const std::optional<modAPI::LanguageInfo> info = modAPI::ReadLanguageInfo(bytes);
    if (loaded != info.has_value())
        std::abort();
    if (!info) {
        if (!menu.isEmpty() || modAPI::ExtMap != modAPI::BuiltInExtMap()
            || !modAPI::CustomLanguages.isEmpty())
            std::abort();
        return 0;
    }
    if (menu != QStringList{info->Name} || modAPI::CustomLanguages != info->Name + '\n')
        std::abort();

    // Looking up a name never fails, whatever the map holds.
    for (const QString& ext : info->Extensions.split(' '))
        modApp::GetLanguageForFile(QStringLiteral("file.") + ext);
    modApp::GetLanguageForFile(info->Name);

    const auto definition = platform::EditorGlobals::instance().FindLanguageDefinition(info->Name);
    if (!definition)
        std::abort();
    platform::editorlexers::DefinitionLexer lexer(*definition);
    int state = 0;
    QList<QByteArray> lines(std::begin(kSample), std::end(kSample));
    lines << info->DefinitionText2.toUtf8().left(512) + '\n' << bytes.left(512);
    for (const QByteArray& line : lines) {
        qsizetype covered = 0;
        for (const auto& run : lexer.styleLine(line, &state)) {
            if (run.length <= 0)
                std::abort();
            covered += run.length;
        }
        if (covered != line.size())
            std::abort();
    }
    return 0;
}
