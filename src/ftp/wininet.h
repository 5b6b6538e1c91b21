#pragma once
// The program's one FTP connection and the small services around it: connecting for a stored
// account, closing, the remote folder, a remote file's size, remote times as dates and their
// texts, and reporting an FTP error to the user. The remote browser and the upload window
// share the connection: whichever finds it open uses it, and whichever closes it ends it for
// both. The connection remembers the account it was made for.
#include <QDateTime>
#include <QLocale>
#include <QString>

namespace wininet {

// What ConnectAccount hands back about the account it connected with. The plain password
// lives only in memory.
struct ConnectionInfo {
    QString AccountName;
    QString Server;
    quint16 Port = 0;  // the port number, whatever sign its stored form has
    QString UserName;
    QString PlainPassword;
    QString StartDir;
};

// Connects for the named account; true when connected, and only then is details written.
// A failed check shows its message and changes nothing; a failed connection shows
// "Unable to connect." when errorContext is empty (with a line naming the library needed when
// libcurl is missing, too old or refused an option), else the error report with that context,
// and leaves no connection. letEventsRun lets pending window events run between the steps.
bool ConnectAccount(const QString& accountName, ConnectionInfo& details, const QString& errorContext,
                    bool letEventsRun);
void Disconnect();
bool IsConnected();
// The account the open connection was made for; "" when not connected.
QString ConnectedAccount();

// The remote current folder; "" when not connected.
QString GetFTPDirectory();
// The size of the first remote entry matching name (a pattern may match several), its low
// 32 bits as a signed number; 0 when nothing matches.
qint32 GetFTPFileSize(const QString& name);

// A remote time (UTC) as a local date value: days since 30 December 1899, the fraction the
// time of day. An unknown (invalid) time gives 0.
double FileTimeToDate(const QDateTime& utc);
// A date value in the locale's general form: the short date, a blank and the time; no time
// at exactly midnight, no date on day 0. Day 0 at midnight (an unknown time) gives "".
QString DateText(double date);

// DateText of FileTimeToDate for many times in a row (a listing's rows), with the locale's
// forms looked up once.
class DateTexts {
public:
    DateTexts();
    QString text(double date) const;
    QString of(const QDateTime& utc) const { return text(FileTimeToDate(utc)); }

private:
    QLocale m_locale;
    QString m_timeFormat;
};

// The text of an error report: the context, " error code: ", the code, " Message: " and the
// error's description; for a refusal by the server (12003) the server's last response alone.
QString FTPErrorMessage(int code, const QString& context);
// Shows FTPErrorMessage in a plain message box.
void ReportFTPError(int code, const QString& context);

// The FTP windows' message boxes: a plain one, and an error (critical icon, titled "Error").
void ShowMessage(const QString& text);
void ShowError(const QString& text);

} // namespace wininet
