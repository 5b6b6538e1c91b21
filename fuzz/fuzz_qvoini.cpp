// The Compile and Run window's settings file (qvo.ini) on arbitrary bytes: decoded by the text
// rule and read in groups of six lines; what was read is written and read back unchanged.
#include "FuzzSupport.h"
#include "build/CompileRun.h"
#include "platform/TextFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = platform::decodeText(fuzzsupport::bytesOf(data, size));
    const std::optional<CompileRun::Paths> paths = CompileRun::parseSettingsFile(text);
    if (!paths)
        return 0;
    for (const QString& field : *paths)
        if (field.contains('\r') || field.contains('\n'))
            std::abort();
    const QByteArray written = CompileRun::settingsFileBytes(*paths);
    if (CompileRun::parseSettingsFile(platform::decodeText(written)) != paths)
        std::abort();
    return 0;
}
