#pragma once
// FTP accounts, one record per file "<ConnectionName>.ftp" in the accounts folder of the
// program's folder. The record is seven fields in this order, nothing around them: four
// texts, two 16-bit integers, one text (the shared record codec's layout). Readers ignore
// bytes after the last field. Password holds a stored form (modEncrypt), never the plain one.
#include <QString>
#include <QStringList>

struct AccountInfo {
    QString ConnectionName;
    QString URL;
    QString UserName;
    QString Password;
    qint16 Anonymous = 0;
    qint16 Port = 0;
    QString StartDir;
};

// The port a record's 16-bit Port stands for: ports above 32767 are stored as negative
// numbers (65535 as -1), and read back as the ports they were.
inline quint16 PortNumber(qint16 stored) { return quint16(stored); }
inline qint16 StoredPort(quint16 port) { return qint16(port); }

// Whether a name can name an account file: not empty, no leading dot (the file would be
// hidden, and "." and ".." lead out of the folder), no "/" or "\", no CR, LF or NUL.
bool IsUsableAccountName(const QString& name);

// The account file's path for a usable name.
QString AccountFilePath(const QString& name);

// False when the name is not usable or the file is missing, unreadable or shorter than a
// whole record; record is then left as it was. A file whose ending differs only in letter
// case (".FTP") is read as well, as file names compare on the system accounts come from.
bool ReadAccountFile(const QString& name, AccountInfo& record);

// Writes the whole record to the file of its ConnectionName, atomically and readable by the
// owner only. False (and nothing written) for an unusable name, a text too long for its
// count, or a file that cannot be written; error then says why.
bool WriteAccountFile(const AccountInfo& record, QString* error = nullptr);

// The folder's files ending in ".ftp" in any letter case, in name order (the account name is
// the file name less its last four characters).
QStringList AccountFilesAnyCase();
