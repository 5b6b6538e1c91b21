// INI files with Windows profile semantics on arbitrary file contents: reading any key, listing
// sections and keys, and a write that must read back as written without losing another key.

#include "FuzzSupport.h"
#include "platform/IniFile.h"

using platform::IniFile;

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzsupport::start("fuzz_ini", false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = fuzzsupport::bytesOf(data, size);
    const QString path = fuzzsupport::writeInput(QStringLiteral("fuzz.ini"), bytes);
    QMap<QPair<QString, QString>, QString> before;
    const QStringList sections = IniFile::sections(path);
    for (const QString& section : sections)
        for (const QString& key : IniFile::keys(path, section))
            before[{section, key}] = IniFile::read(path, section, key, QStringLiteral("<none>"));

    const QString section = sections.value(0, QStringLiteral("new"));
    const QString key = QStringLiteral("fuzzkey");
    if (IniFile::write(path, section, key, QStringLiteral("written"))) {
        if (IniFile::read(path, section, key) != QStringLiteral("written"))
            std::abort();
        // Every other key reads as it did.
        for (auto it = before.cbegin(); it != before.cend(); ++it) {
            if (it.key().second.compare(key, Qt::CaseInsensitive) == 0
                && it.key().first.compare(section, Qt::CaseInsensitive) == 0)
                continue;
            if (IniFile::read(path, it.key().first, it.key().second, QStringLiteral("<none>")) != it.value())
                std::abort();
        }
    }
    return 0;
}
