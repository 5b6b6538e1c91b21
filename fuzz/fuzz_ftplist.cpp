// Remote folder listings on arbitrary bytes, as MLSD and as LIST (Unix and DOS forms): no line
// may crash the parser, "." and ".." are never entries, and every entry has a name and no
// negative size. The first byte chooses the form; the rest is the listing, its first line also
// a name pattern.
#include "FuzzSupport.h"
#include "platform/FtpListing.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const bool mlsd = data[0] & 1;
    const QByteArray bytes = fuzzsupport::bytesOf(data + 1, size - 1);
    // A fixed "now", so a run can be repeated.
    const QDateTime now(QDate(2024, 6, 15), QTime(12, 0), Qt::UTC);
    bool legacy = false;
    const QList<platform::FtpEntry> entries = platform::parseListing(bytes, mlsd, now, &legacy);
    const QString pattern = QString::fromUtf8(bytes.left(bytes.indexOf('\n')));
    for (const platform::FtpEntry& entry : entries) {
        if (entry.name.isEmpty() || entry.name == QLatin1String(".") || entry.name == QLatin1String("..")
            || entry.size < 0)
            std::abort();
        platform::matchesFtpPattern(entry.name, pattern);
    }
    return 0;
}
