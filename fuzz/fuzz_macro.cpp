// Macro files on arbitrary bytes: the editor library imports only what it can play, exports it
// again as it imported it, and playing it on an editor with text never fails.
#include "FuzzSupport.h"
#include "platform/Platform.h"
#include "platform/Prompter.h"
#include "platform/editor/EditorCommands.h"
#include "platform/editor/EditorControl.h"
#include "platform/editor/EditorGlobals.h"
#include "platform/editor/EditorMacros.h"
#include "platform/editor/EditorProbe.h"

namespace {
platform::EditorControl* g_editor = nullptr;

// A macro stopped for its growth says so: the message is taken as read.
class ReadingPrompter : public platform::Prompter {
public:
    platform::MsgAnswer message(const QString&, platform::MsgButtons, platform::MsgIcon, const QString&) override
    {
        return platform::MsgAnswer::Ok;
    }
    QString input(const QString&, const QString&, const QString&, int, const QString&) override { return {}; }
};
const QString kText = QStringLiteral("main\n  COLUBK = $4A ; a comment\n  drawscreen\n  goto main\n");
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzsupport::start("fuzz_macro", true);
    platform::setPrompter(std::make_unique<ReadingPrompter>());
    // A macro that doubles the text stops at a few megabytes, far within the fuzzer's own limit.
    platform::editorprobe::setAvailableMemory(16 << 20);
    g_editor = new platform::EditorControl;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = fuzzsupport::bytesOf(data, size);
    platform::EditorGlobals& globals = platform::EditorGlobals::instance();
    globals.reset();
    const auto steps = platform::editormacros::decodeMacro(bytes);
    if (steps) {
        for (const auto& step : *steps)
            if (!platform::editormacros::isPlayable(step))
                std::abort();
        if (platform::editormacros::decodeMacro(platform::editormacros::encodeMacro(*steps)) != steps)
            std::abort();
    }
    globals.ImportMacro(0, bytes);
    if (!steps && !globals.ExportMacro(0).isEmpty())
        std::abort();

    g_editor->SetText(kText);
    g_editor->MoveCaret(1, 3);
    g_editor->ExecuteEditorCommand(platform::editorcommands::PlayMacroBase + 1);
    g_editor->Text();
    g_editor->QuerySelection();
    return 0;
}
