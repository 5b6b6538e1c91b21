// FTP account files on arbitrary bytes: a file that holds a whole record reads, and the record
// read is written and read back unchanged; anything shorter reads as a failure.
#include "FuzzSupport.h"
#include "ftp/AccountFile.h"

namespace {
bool same(const AccountInfo& a, const AccountInfo& b)
{
    return a.ConnectionName == b.ConnectionName && a.URL == b.URL && a.UserName == b.UserName
           && a.Password == b.Password && a.Anonymous == b.Anonymous && a.Port == b.Port
           && a.StartDir == b.StartDir;
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzsupport::start("fuzz_account", false, {"accounts"});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString name = QStringLiteral("fuzz");
    fuzzsupport::writeInput(QStringLiteral("accounts/fuzz.ftp"), fuzzsupport::bytesOf(data, size));
    AccountInfo record;
    if (!ReadAccountFile(name, record))
        return 0;
    if (!IsUsableAccountName(record.ConnectionName))
        return 0;
    if (!WriteAccountFile(record))
        return 0;   // a Windows-1252 text that grew past its count as UTF-8
    AccountInfo again;
    if (!ReadAccountFile(record.ConnectionName, again) || !same(record, again))
        std::abort();
    if (record.ConnectionName != name)
        QFile::remove(AccountFilePath(record.ConnectionName));
    return 0;
}
