// The settings store on an arbitrary store file: every setting the program reads from it reads
// as its type (a damaged value as its default), the editor takes them, and a value written
// afterwards reads back as written while the file's other values stay readable.
#include "FuzzSupport.h"
#include "app/modReg.h"
#include "platform/Platform.h"
#include "platform/RegistryStore.h"
#include "platform/editor/EditorControl.h"

namespace {

platform::EditorControl* g_editor = nullptr;

void readEveryTable()
{
    for (const auto* table : {&modReg::ColourSettings(), &modReg::EditorOptionSettings(),
                              &modReg::FontSettings(), &modReg::WindowSettings(),
                              &modReg::ViewOptionSettings()})
        for (const modReg::Setting& setting : *table) {
            const QVariant value = modReg::ReadSetting(setting);
            if (!value.isValid())
                std::abort();
            // Whatever was read is a value that setting can store.
            modReg::SettingText(setting.type, value);
        }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzsupport::start("fuzz_registry", true);
    g_editor = new platform::EditorControl;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = fuzzsupport::bytesOf(data, size);
    const QString path = fuzzsupport::writeInput(QStringLiteral("registry.json"), bytes);
    QFile::remove(path + QStringLiteral(".unreadable"));
    platform::setRegistry(std::make_unique<platform::FileRegistryStore>(path));

    readEveryTable();
    modReg::ApplyEditorSettings(*g_editor);
    for (const QString& text : QString::fromUtf8(bytes).split('"')) {
        modReg::ParseTruth(text);
        modReg::ParseInteger(text);
        modReg::ParseNumber(text);
    }

    const QString before = modReg::GetRegString(modReg::kFontKey, QStringLiteral("name"), 0);
    modReg::SetRegString(modReg::kDataKey, QStringLiteral("fuzz"), QStringLiteral("written"));
    if (modReg::GetRegString(modReg::kDataKey, QStringLiteral("fuzz"), 0) != QStringLiteral("written"))
        std::abort();
    // A readable file keeps its values through the write; an unreadable one was set aside.
    if (!QFile::exists(path + QStringLiteral(".unreadable"))
        && modReg::GetRegString(modReg::kFontKey, QStringLiteral("name"), 0) != before)
        std::abort();
    readEveryTable();
    return 0;
}
