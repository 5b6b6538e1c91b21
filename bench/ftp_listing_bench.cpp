// How long a remote listing of 10,000 entries takes to parse, in each of the forms servers
// send (MLSD, Unix LIST and DOS LIST; should stay well under 100 ms each), and how long the
// remote browser takes to show it once it has arrived: the first listing of the window and a
// later one (goal: at most 0.5 s each).
// Run by hand: ./ftp_listing_bench (offscreen unless QT_QPA_PLATFORM says otherwise).
#include "ftp/frmFTP.h"
#include "platform/FtpListing.h"
#include "platform/FtpSession.h"
#include "platform/Platform.h"

#include <QApplication>
#include <QByteArray>
#include <QElapsedTimer>
#include <QTreeWidget>
#include <cstdio>
#include <functional>

namespace {

constexpr int kEntries = 10000;

QByteArray listing(const std::function<QByteArray(int)>& line)
{
    QByteArray bytes;
    for (int i = 0; i < kEntries; ++i)
        bytes += line(i) + "\r\n";
    return bytes;
}

QByteArray mlsdListing()
{
    return listing([](int i) {
        return "modify=20240115150407;perm=radfwMT;size=" + QByteArray::number(i * 37)
               + (i % 10 ? ";type=file;unique=fe0; game_" : ";type=dir;unique=fe1; folder ")
               + QByteArray::number(i) + ".bas";
    });
}

void report(const char* what, const QByteArray& bytes, bool mlsd)
{
    const QDateTime now = QDateTime::currentDateTimeUtc();
    constexpr int rounds = 20;
    qsizetype parsed = 0;
    QElapsedTimer timer;
    timer.start();
    for (int r = 0; r < rounds; ++r)
        parsed = platform::parseListing(bytes, mlsd, now).size();
    const double ms = double(timer.nsecsElapsed()) / 1e6 / rounds;
    std::printf("%-44s %6lld entries %8.3f ms\n", what, static_cast<long long>(parsed), ms);
}

// A connection whose folder listing is already there: every search hands out the same
// entries at once, so what is timed is the window showing them.
class ListedSession : public platform::FtpSession {
public:
    explicit ListedSession(QList<platform::FtpEntry> entries) : m_entries(std::move(entries)) {}
    bool connect(const platform::FtpLogin&) override { return true; }
    void disconnect() override {}
    bool isConnected() const override { return true; }
    bool isBusy() const override { return false; }
    void cancel() override {}
    QString currentDirectory() const override { return QStringLiteral("/"); }
    bool setCurrentDirectory(const QString&) override { return true; }
    std::unique_ptr<platform::FtpFind> findFirst(const QString&, platform::FtpEntry& first) override
    {
        auto find = std::make_unique<platform::FtpFind>(m_entries);
        if (!find->next(first))
            return nullptr;
        return find;
    }
    bool getFile(const QString&, QByteArray&, const platform::FtpProgress&) override { return false; }
    bool putFile(const QString&, const QByteArray&, const platform::FtpProgress&) override { return false; }
    bool rename(const QString&, const QString&) override { return false; }
    bool deleteFile(const QString&) override { return false; }
    bool createDirectory(const QString&) override { return false; }
    bool removeDirectory(const QString&) override { return false; }
    bool command(const QString&) override { return false; }
    int lastError() const override { return platform::FtpError::None; }
    QString lastResponse() const override { return QString(); }

private:
    QList<platform::FtpEntry> m_entries;
};

void reportShownListing()
{
    const QList<platform::FtpEntry> entries =
        platform::parseListing(mlsdListing(), true, QDateTime::currentDateTimeUtc());
    platform::setFtp(std::make_unique<ListedSession>(entries));
    frmFTP window;
    window.show();
    QApplication::processEvents();
    for (const char* what : {"Shown in the browser, first listing", "Shown in the browser, next listing"}) {
        QElapsedTimer timer;
        timer.start();
        window.ListDirectory();
        // Until the list has been drawn.
        window.lstMain->viewport()->repaint();
        QApplication::processEvents();
        const double ms = double(timer.nsecsElapsed()) / 1e6;
        std::printf("%-44s %6d rows    %8.3f ms\n", what, window.lstMain->topLevelItemCount(), ms);
    }
    window.close();
    platform::setFtp(nullptr);
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    report("MLSD", mlsdListing(), true);
    report("Unix LIST (times and years, links)", listing([](int i) {
               const QByteArray date = i % 2 ? "Jan 15 09:07 " : "Nov 30  2019 ";
               const QByteArray mode = i % 10 == 0 ? "drwxr-xr-x" : i % 10 == 1 ? "lrwxrwxrwx" : "-rw-r--r--";
               return mode + "   1 owner    group    " + QByteArray::number(i * 37) + " " + date + "file "
                      + QByteArray::number(i) + ".bas" + (i % 10 == 1 ? " -> target" : "");
           }), false);
    report("DOS LIST", listing([](int i) {
               return QByteArray("01-15-24  03:04PM  ")
                      + (i % 10 ? "      " + QByteArray::number(i * 37) : QByteArray("<DIR>")) + "  file "
                      + QByteArray::number(i) + ".bas";
           }), false);
    reportShownListing();
    return 0;
}
