// The language file loader on arbitrary file contents: the file is read from the lang folder,
// registered, extends the file-type strings and adds its menu item; a file that cannot be read
// fails with an exception and changes nothing. An editor in the new language then colours a
// few lines, and every character gets one of the lexer's styles.
#include <QStringList>
#include <stdexcept>

#include "FuzzSupport.h"
#include "app/modAPI.h"
#include "app/modApp.h"
#include "platform/editor/EditorControl.h"
#include "platform/editor/EditorGlobals.h"
#include "platform/editor/EditorLexers.h"
#include "platform/editor/EditorProbe.h"

namespace {

const char* const kSample[] = {
    "  if a = 1 then goto done ; a comment",
    "  lda #$FF ; load \"it\"",
    "<html attr=\"x\">&amp; text <!-- open",
    "still in -->  /* block */ 'quoted' rem words",
    "",
};

platform::EditorControl* g_editor = nullptr;

// Colours every line of the editor's text and checks each character's style. Lines end in
// line feeds only, so the editor's lines are the text's.
void checkColouring(QString text)
{
    text.replace('\r', ' ');
    g_editor->SetText(text);
    const QStringList lines = text.split('\n');
    for (int line = 0; line < lines.size(); ++line) {
        const int length = int(lines[line].size());
        platform::editorprobe::styleAt(*g_editor, line, 1);   // colours the line (and those above)
        for (int column = 1; column <= length; ++column) {
            const int style = platform::editorprobe::currentStyleAt(*g_editor, line, column);
            if (style < 0 || style >= platform::editorlexers::DefinitionLexer::StyleCount)
                std::abort();
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzsupport::start("fuzz_lng", true, {"lang"});
    g_editor = new platform::EditorControl;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = fuzzsupport::bytesOf(data, size);
    fuzzsupport::writeInput(QStringLiteral("lang/fuzz.lng"), bytes);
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

    if (!platform::EditorGlobals::instance().FindLanguageDefinition(info->Name))
        std::abort();
    g_editor->SetLanguageName(info->Name);
    QStringList lines(std::begin(kSample), std::end(kSample));
    lines << info->DefinitionText2.left(512) << QString::fromUtf8(bytes.left(512));
    checkColouring(lines.join('\n'));
    return 0;
}
