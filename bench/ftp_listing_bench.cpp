// How long a remote listing of 10,000 entries takes to parse, in each of the forms servers
// send: MLSD, Unix LIST and DOS LIST. Should stay well under 100 ms each.
// Run by hand: ./ftp_listing_bench
#include "platform/FtpListing.h"

#include <QByteArray>
#include <QElapsedTimer>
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

} // namespace

int main()
{
    report("MLSD", listing([](int i) {
               return "modify=20240115150407;perm=radfwMT;size=" + QByteArray::number(i * 37)
                      + (i % 10 ? ";type=file;unique=fe0; game_" : ";type=dir;unique=fe1; folder ")
                      + QByteArray::number(i) + ".bas";
           }), true);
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
    return 0;
}
