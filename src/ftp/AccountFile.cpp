/*
 * Reads and writes FTP account records, one file per account in the program's accounts folder.
 * Both reading and writing first check the name with IsUsableAccountName before any path is built
 * from it. ReadAccountFile falls back to a case-insensitive match from AccountFilesAnyCase when
 * the exact file is missing. Reading and writing use the shared record codec with the same seven
 * fields in the same order.
 */
#include "ftp/AccountFile.h"

#include "platform/FtpSecrets.h"
#include "platform/FtpSession.h"
#include "platform/ProgramFolder.h"
#include "platform/RecordCodec.h"

#include <QDir>
#include <QFile>

bool IsUsableAccountName(const QString& name)
{
    return !name.isEmpty() && !name.startsWith(QLatin1Char('.')) && !name.contains(QLatin1Char('/'))
           && !name.contains(QLatin1Char('\\')) && !platform::holdsLineBreakOrNul(name);
}

QString AccountFilePath(const QString& name)
{
    return platform::programPath(QStringLiteral("accounts/") + name + QStringLiteral(".ftp"));
}

bool ReadAccountFile(const QString& name, AccountInfo& record)
{
    if (!IsUsableAccountName(name))
        return false;
    QString path = AccountFilePath(name);
    if (!QFile::exists(path)) {
        const QString wanted = name + QStringLiteral(".ftp");
        // When several files match, the last one in name order wins. When none matches, path stays
        // the missing file and readRecordFile fails below.
        for (const QString& file : AccountFilesAnyCase()) {
            if (file.compare(wanted, Qt::CaseInsensitive) == 0)
                path = platform::programPath(QStringLiteral("accounts/") + file);
        }
    }
    QByteArray bytes;
    if (!platform::readRecordFile(path, bytes))
        return false;
    platform::RecordReader reader(bytes);
    // Filled as a local copy, so a short or broken file leaves the caller's record untouched.
    AccountInfo read;
    int16_t anonymous = 0;
    int16_t port = 0;
    if (!reader.readString(read.ConnectionName) || !reader.readString(read.URL)
        || !reader.readString(read.UserName) || !reader.readString(read.Password)
        || !reader.readInt16(anonymous) || !reader.readInt16(port) || !reader.readString(read.StartDir))
        return false;
    read.Anonymous = anonymous;
    read.Port = port;
    record = read;
    return true;
}

bool WriteAccountFile(const AccountInfo& record, QString* error)
{
    if (!IsUsableAccountName(record.ConnectionName)) {
        if (error)
            *error = QStringLiteral("The account name cannot name a file.");
        return false;
    }
    platform::RecordWriter writer;
    // This order must stay the same as the read order in ReadAccountFile.
    writer.writeString(record.ConnectionName);
    writer.writeString(record.URL);
    writer.writeString(record.UserName);
    writer.writeString(record.Password);
    writer.writeInt16(record.Anonymous);
    writer.writeInt16(record.Port);
    writer.writeString(record.StartDir);
    // A cut text would store another password or folder than the one given.
    if (writer.truncated()) {
        if (error)
            *error = QStringLiteral("A field is too long to be stored.");
        return false;
    }
    // The folder is never created here; without it nothing is written.
    if (!QDir(platform::programPath(QStringLiteral("accounts"))).exists()) {
        if (error)
            *error = QStringLiteral("The accounts folder does not exist.");
        return false;
    }
    return platform::writeOwnerOnlyFile(AccountFilePath(record.ConnectionName), writer.bytes(), error);
}

QStringList AccountFilesAnyCase()
{
    QStringList files;
    const QDir folder(platform::programPath(QStringLiteral("accounts")));
    for (const QString& file : folder.entryList(QDir::Files, QDir::Name | QDir::IgnoreCase)) {
        // The length test leaves out a file named just ".ftp", which would give an empty account
        // name.
        if (file.size() > 4 && file.endsWith(QLatin1String(".ftp"), Qt::CaseInsensitive))
            files << file;
    }
    return files;
}
