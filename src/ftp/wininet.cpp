/*
 * Keeps the single FTP session from platform::ftp() together with g_account, the account that
 * session was opened for. ConnectAccount reads and checks the account file, decodes the password,
 * closes any open connection and connects, recording the account only on success; Disconnect and a
 * failed connect clear it. The rest converts remote times to day-count date values and their
 * locale texts, and formats FTP errors for message boxes.
 */
#include "ftp/wininet.h"

#include "ftp/AccountFile.h"
#include "ftp/modEncrypt.h"
#include "platform/FtpSession.h"
#include "platform/Platform.h"
#include "platform/ProgramFolder.h"
#include "platform/Prompter.h"

#include <QCoreApplication>
#include <QLocale>
#include <cmath>

namespace wininet {
namespace {

// Read only through ConnectedAccount, which hides it whenever the session itself reports no
// connection.
QString g_account;

const QDate kDayZero(1899, 12, 30);

// A connection that failed for want of a library that serves says why on a line of its own:
// "Unable to connect." alone would send the user to look at the server.
QString LibraryFault(const platform::FtpSession& session)
{
    const int code = session.lastError();
    if (code != platform::FtpError::LibraryMissing && code != platform::FtpError::OptionRefused)
        return QString();
    return QLatin1Char('\n') + session.lastErrorText();
}

void letEventsRunIf(bool letEventsRun)
{
    if (letEventsRun)
        QCoreApplication::processEvents();
}

} // namespace

bool ConnectAccount(const QString& accountName, ConnectionInfo& details, const QString& errorContext,
                    bool letEventsRun)
{
    letEventsRunIf(letEventsRun);
    if (accountName.isEmpty()) {
        ShowError(QStringLiteral("Please select an account to access first."));
        return false;
    }
    const QString fileError = QStringLiteral("There was an error reading the FTP file.");
    // The name is checked before it is turned into a file path, and a missing file gets the same
    // message as an unreadable one.
    if (!IsUsableAccountName(accountName) || !platform::isRegularFile(AccountFilePath(accountName))) {
        ShowMessage(fileError);
        return false;
    }
    letEventsRunIf(letEventsRun);
    AccountInfo account;
    if (!ReadAccountFile(accountName, account)) {
        ShowMessage(fileError);
        return false;
    }
    ConnectionInfo found;
    found.AccountName = accountName;
    found.Server = account.URL;
    found.Port = PortNumber(account.Port);
    found.UserName = account.UserName;
    QString keyFault;
    // keyFault is filled only when the key is at fault; an empty stored password fails the check
    // below without it.
    found.PlainPassword = modEncrypt::DecodePassword(account.Password, &keyFault);
    found.StartDir = account.StartDir;
    letEventsRunIf(letEventsRun);
    if (found.Server.isEmpty() || found.Port == 0 || found.UserName.isEmpty() || found.PlainPassword.isEmpty()) {
        QString text = QStringLiteral("There was an error reading the FTP directory.");
        // A password that does not open because of the key file: say which file, and why.
        if (!keyFault.isEmpty())
            text += QLatin1Char('\n') + keyFault;
        ShowMessage(text);
        return false;
    }
    letEventsRunIf(letEventsRun);
    // Any earlier connection is closed before the attempt, so after a failure there is no
    // connection at all, not the old one.
    if (IsConnected())
        Disconnect();

    platform::FtpLogin login;
    login.host = found.Server;
    login.port = found.Port;
    login.user = found.UserName;
    login.password = found.PlainPassword;
    platform::FtpSession& session = platform::ftp();
    if (!session.connect(login)) {
        const int code = session.lastError();
        g_account.clear();
        if (errorContext.isEmpty())
            ShowError(QStringLiteral("Unable to connect.") + LibraryFault(session));
        else
            ReportFTPError(code, errorContext);
        return false;
    }
    letEventsRunIf(letEventsRun);
    g_account = accountName;
    // details is written only here, so every failure leaves the caller's ConnectionInfo untouched.
    details = found;
    return true;
}

void Disconnect()
{
    platform::ftp().disconnect();
    g_account.clear();
}

bool IsConnected() { return platform::ftp().isConnected(); }

QString ConnectedAccount() { return IsConnected() ? g_account : QString(); }

QString GetFTPDirectory() { return platform::ftp().currentDirectory(); }

qint32 GetFTPFileSize(const QString& name)
{
    platform::FtpEntry entry;
    if (!platform::ftp().findFirst(name, entry))
        return 0;
    // Only the low 32 bits survive: a size of 3,000,000,000 becomes -1,294,967,296, and one of
    // 4,294,967,301 becomes 5.
    return qint32(quint32(quint64(entry.size) & 0xFFFFFFFFu));
}

double FileTimeToDate(const QDateTime& utc)
{
    if (!utc.isValid())
        return 0;
    const QDateTime local = utc.toLocalTime();
    // Example: a time that is 06:00 local on the second day after day 0 gives 2 + 21600000 /
    // 86400000 = 2.25.
    return double(kDayZero.daysTo(local.date())) + local.time().msecsSinceStartOfDay() / 86400000.0;
}

QString DateText(double date) { return DateTexts().text(date); }

// The time in the locale's long form without a time zone: hours, minutes and seconds.
DateTexts::DateTexts() : m_timeFormat(m_locale.timeFormat(QLocale::LongFormat))
{
    // Removing 't' drops the time-zone field from the locale's long time format; trimmed removes
    // the blank it leaves behind.
    m_timeFormat.remove(QLatin1Char('t'));
    m_timeFormat = m_timeFormat.trimmed();
}

QString DateTexts::text(double date) const
{
    const double whole = std::floor(date);
    const qint64 days = qint64(whole);
    // Seconds are rounded, so a fraction just under 1 becomes 86400. The time then wraps to
    // midnight and the day moves on by one, as handled below.
    const int seconds = int(std::lround((date - whole) * 86400.0));
    QDate day = kDayZero.addDays(days);
    QTime time = QTime(0, 0).addSecs(seconds % 86400);
    if (seconds >= 86400)
        day = day.addDays(1);
    QStringList parts;
    // The test uses the unrounded day count, so only a date value below 1 loses its date part.
    if (days != 0)
        parts << m_locale.toString(day, QLocale::ShortFormat);
    if (time != QTime(0, 0))
        parts << m_locale.toString(time, m_timeFormat);
    return parts.join(QLatin1Char(' '));
}

QString FTPErrorMessage(int code, const QString& context)
{
    const platform::FtpSession& session = platform::ftp();
    // The session's own description of its last failure says what the number alone cannot.
    const QString description = code == session.lastError() ? session.lastErrorText() : platform::ftpErrorText(code);
    QString text = code == platform::FtpError::ServerRefused
                       ? session.lastResponse()
                       : context + QStringLiteral(" error code: ") + QString::number(code)
                             + QStringLiteral(" Message: ") + description;
    // Everything from the first NUL character on is cut, so a response with an embedded terminator
    // shows only the text before it.
    const qsizetype nul = text.indexOf(QChar(0));
    if (nul >= 0)
        text.truncate(nul);
    return text;
}

void ReportFTPError(int code, const QString& context)
{
    ShowMessage(FTPErrorMessage(code, context));
}

void ShowMessage(const QString& text)
{
    platform::prompter().message(text, platform::MsgButtons::Ok, platform::MsgIcon::None, QString());
}

void ShowError(const QString& text)
{
    platform::prompter().message(text, platform::MsgButtons::Ok, platform::MsgIcon::Critical,
                                 QStringLiteral("Error"));
}

} // namespace wininet
