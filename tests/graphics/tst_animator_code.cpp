// The animator's pure rules: the row texts and player0: blocks of its three frames, and how the
// "Cycles" and "Speed" texts are read.
#include "graphics/animator/AnimatorCode.h"
#include "graphics/animator/AnimatorTiming.h"
#include "graphics/common/CellColour.h"

#include <QTest>


using namespace graphics;

namespace {

// 384 untouched cells with the given ones set.
QList<quint32> drawing(const QList<int>& on, quint32 off = kWindowBackground)
{
    // Cells 0 to 127 make frame 1, 128 to 255 frame 2 and 256 to 383 frame 3. Within a frame, cell
    // r * 8 + c is row r, column c, so one index fixes the frame, the row and the column.
    QList<quint32> cells(AnimatorCode::kCells, off);
    for (int i : on)
        cells[i] = kRed;
    return cells;
}

// A blank row as it appears in a block: one blank more than its row text, and a LF at the end.
QString zeroLines(int count) { return QStringLiteral("  %00000000\n").repeated(count); }

} // namespace

class tst_AnimatorCode : public QObject {
    Q_OBJECT
private slots:
    void rowTexts_data();
    void rowTexts();
    void onlyExactRedIsOn();
    void sameDrawingSameSet();

    void blocks_data();
    void blocks();

    void leadingNumber_data();
    void leadingNumber();
    void cycleCount_data();
    void cycleCount();
    void speedWait_data();
    void speedWait();
};

void tst_AnimatorCode::rowTexts_data()
{
    QTest::addColumn<QList<int>>("on");
    QTest::addColumn<int>("frame");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("text");
    // Column 0 is the leftmost, most significant of the eight bits, so cell 0 gives %10000000 and
    // cell 7 gives %00000001.
    QTest::newRow("frame 1 top left") << QList<int>{0} << 1 << 0 << " %10000000";
    QTest::newRow("frame 1 top right") << QList<int>{7} << 1 << 0 << " %00000001";
    // 120 = 15 * 8 and 127 = 15 * 8 + 7 are the two ends of row 15 in frame 1.
    QTest::newRow("frame 1 bottom row") << QList<int>{120, 127} << 1 << 15 << " %10000001";
    QTest::newRow("frame 2 first cell") << QList<int>{128} << 2 << 0 << " %10000000";
    // 136 = 128 + 8 is frame 2, row 1, column 0, and 138 adds column 2, hence %10100000.
    QTest::newRow("frame 2 row 1") << QList<int>{136, 138} << 2 << 1 << " %10100000";
    QTest::newRow("frame 3 bottom right") << QList<int>{383} << 3 << 15 << " %00000001";
}

void tst_AnimatorCode::rowTexts()
{
    QFETCH(QList<int>, on);
    QFETCH(int, frame);
    QFETCH(int, row);
    QFETCH(QString, text);
    // The drawing's off colour is the window background, so only the listed red cells may set a
    // bit.
    const QList<QStringList> table = AnimatorCode::frameRowTexts(drawing(on));
    QCOMPARE(table.size(), 3);
    // The data numbers frames from 1 but the table indexes them from 0, and each frame holds 16
    // row texts.
    for (int k = 1; k <= 3; ++k) {
        QCOMPARE(table[k - 1].size(), 16);
        for (int r = 0; r < 16; ++r) {
            // Every other row of every frame, the other frames' too, is all zeros.
            const QString expected = k == frame && r == row ? text : QStringLiteral(" %00000000");
            QCOMPARE(table[k - 1][r], expected);
        }
    }
}

void tst_AnimatorCode::onlyExactRedIsOn()
{
    // On a white background cells 0 to 3 are near-misses of red and only cell 4 is exact red, so
    // only the fifth bit of frame 1's row 0 is set.
    QList<quint32> cells = drawing({}, kWhite);
    cells[0] = 0xFE;
    cells[1] = kWindowBackground;
    cells[2] = 0x000100FF;  // red with a touch of green
    cells[3] = 0x800000FF;  // a system colour whose low byte is red's
    cells[4] = kRed;
    QCOMPARE(AnimatorCode::frameRowTexts(cells)[0][0], QStringLiteral(" %00001000"));
}

void tst_AnimatorCode::sameDrawingSameSet()
{
    // The same six cells go in frame 1 and, offset by 256, in frame 3, while frame 2 gets none.
    // Equal offsets must give equal rows, and no bit may leak into the frame between.
    const QList<int> pattern{1, 10, 27, 64, 99, 126};
    QList<int> both = pattern;
    for (int i : pattern)
        both.append(256 + i);
    const QList<QStringList> table = AnimatorCode::frameRowTexts(drawing(both));
    QCOMPARE(table[2], table[0]);
    QCOMPARE(table[1], QStringList(16, QStringLiteral(" %00000000")));
}

void tst_AnimatorCode::blocks_data()
{
    QTest::addColumn<QList<int>>("on");
    QTest::addColumn<int>("frame");
    QTest::addColumn<bool>("eightRows");
    QTest::addColumn<QString>("block");

    // A block is the header, the rows from the bottom one up, then end and a blank line. The
    // header ends in CR, each row line in LF.
    QTest::newRow("blank frame, 16 rows")
        << QList<int>() << 2 << false << QString("\r player0:\r" + zeroLines(16) + "end\n\n");
    QTest::newRow("blank frame, 8 rows")
        << QList<int>() << 2 << true << QString("\r player0:\r" + zeroLines(8) + "end\n\n");
    QTest::newRow("frame 1 top left, 8 rows")
        << QList<int>{0} << 1 << true
        << QString("\r player0:\r" + zeroLines(7) + "  %10000000\nend\n\n");
    QTest::newRow("frame 1 top left, 16 rows")
        << QList<int>{0} << 1 << false
        << QString("\r player0:\r" + zeroLines(15) + "  %10000000\nend\n\n");
    // The bottom row comes first.
    QTest::newRow("frame 3 bottom right, 16 rows")
        << QList<int>{383} << 3 << false
        << QString("\r player0:\r  %00000001\n" + zeroLines(15) + "end\n\n");
    // Rows 8 to 15 are left out of an 8-row block.
    QTest::newRow("frame 3 bottom right, 8 rows")
        << QList<int>{383} << 3 << true << QString("\r player0:\r" + zeroLines(8) + "end\n\n");
    // 128 + 56 is frame 2, row 7, column 0, and 128 + 64 + 3 is row 8, column 3. The 8-row block
    // starts at row 7 and drops row 8. The 16-row block lists row 8 before row 7, with seven blank
    // rows on each side.
    QTest::newRow("frame 2 rows 7 and 8, 8 rows")
        << QList<int>{128 + 56, 128 + 64 + 3} << 2 << true
        << QString("\r player0:\r  %10000000\n" + zeroLines(7) + "end\n\n");
    QTest::newRow("frame 2 rows 7 and 8, 16 rows")
        << QList<int>{128 + 56, 128 + 64 + 3} << 2 << false
        << QString("\r player0:\r" + zeroLines(7) + "  %00010000\n  %10000000\n" + zeroLines(7)
                   + "end\n\n");
}

void tst_AnimatorCode::blocks()
{
    QFETCH(QList<int>, on);
    QFETCH(int, frame);
    QFETCH(bool, eightRows);
    QFETCH(QString, block);
    const QList<QStringList> table = AnimatorCode::frameRowTexts(drawing(on));
    // frameBlock takes one frame's 16 row texts. With eightRows it keeps only rows 0 to 7, written
    // from row 7 down.
    QCOMPARE(AnimatorCode::frameBlock(table[frame - 1], eightRows), block);
}

void tst_AnimatorCode::leadingNumber_data()
{
    // The number read is the longest leading decimal. Blanks and tabs before it are skipped, a
    // sign must touch what follows, a comma or a second point stops it, and an exponent counts
    // only with digits after it. Text with no digits gives 0.
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("number");
    QTest::newRow("whole") << "7" << 7.0;
    QTest::newRow("empty") << "" << 0.0;
    QTest::newRow("blanks only") << "   " << 0.0;
    QTest::newRow("letters") << "abc" << 0.0;
    QTest::newRow("leading blanks") << " 3" << 3.0;
    QTest::newRow("leading tab") << "\t3" << 3.0;
    QTest::newRow("words after") << "3 times" << 3.0;
    QTest::newRow("letters glued after") << "12ab" << 12.0;
    QTest::newRow("fraction") << "2.5" << 2.5;
    QTest::newRow("point zero") << "9.0" << 9.0;
    QTest::newRow("point only then digits") << ".5" << 0.5;
    QTest::newRow("trailing point") << "4." << 4.0;
    QTest::newRow("negative") << "-3" << -3.0;
    QTest::newRow("plus") << "+4" << 4.0;
    QTest::newRow("sign alone") << "-" << 0.0;
    QTest::newRow("sign then blank") << "- 3" << 0.0;
    QTest::newRow("point alone") << "." << 0.0;
    QTest::newRow("comma ends it") << "1,5" << 1.0;
    QTest::newRow("second point ends it") << "1.2.3" << 1.2;
    QTest::newRow("exponent") << "1e1" << 10.0;
    QTest::newRow("negative exponent") << "5E-1" << 0.5;
    QTest::newRow("exponent without digits") << "3e" << 3.0;
    QTest::newRow("exponent sign without digits") << "3e+x" << 3.0;
    // Underflow gives 0, and so does overflow in either direction, rather than an infinity.
    QTest::newRow("too small") << "1e-400" << 0.0;
    QTest::newRow("very large") << "99999999999999999999" << 1e20;
    QTest::newRow("too large to hold") << "1e400" << 0.0;
    QTest::newRow("too large negative") << "-1e400" << 0.0;
}

void tst_AnimatorCode::leadingNumber()
{
    QFETCH(QString, text);
    QFETCH(double, number);
    QCOMPARE(AnimatorTiming::leadingNumber(text), number);
}

void tst_AnimatorCode::cycleCount_data()
{
    // The leading number is rounded half to even and kept only if it lies from -32768 to 32767.
    // Anything outside that range gives 0, and so does text with no number.
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("cycles");
    QTest::newRow("one") << "1" << 1;
    QTest::newRow("nine") << "9" << 9;
    QTest::newRow("zero") << "0" << 0;
    QTest::newRow("negative") << "-3" << -3;
    QTest::newRow("empty") << "" << 0;
    QTest::newRow("letters") << "abc" << 0;
    QTest::newRow("leading blank") << " 3" << 3;
    QTest::newRow("words after") << "3 times" << 3;
    QTest::newRow("half to even, down") << "2.5" << 2;
    QTest::newRow("half to even, up") << "3.5" << 4;
    QTest::newRow("half of one") << "0.5" << 0;
    QTest::newRow("one and a half") << "1.5" << 2;
    QTest::newRow("below a half") << "2.49" << 2;
    QTest::newRow("above a half") << "2.51" << 3;
    QTest::newRow("largest") << "32767" << 32767;
    QTest::newRow("largest, rounded down") << "32767.4" << 32767;
    // 32767.5 rounds to even, which is 32768, one past the largest, so the result is 0.
    QTest::newRow("largest plus a half rounds out of range") << "32767.5" << 0;
    QTest::newRow("just too many") << "32768" << 0;
    QTest::newRow("far too many") << "99999999999999999999" << 0;
    QTest::newRow("too large to read") << "1e400" << 0;
    QTest::newRow("smallest") << "-32768" << -32768;
    QTest::newRow("below the smallest") << "-32769" << 0;
}

void tst_AnimatorCode::cycleCount()
{
    QFETCH(QString, text);
    QFETCH(int, cycles);
    QCOMPARE(AnimatorTiming::cycleCount(text), cycles);
}

void tst_AnimatorCode::speedWait_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("seconds"); // -1: no wait
    // Speed s waits (10 - s) / 10 seconds, so speed 1 waits 0.9 and speed 9 waits 0.1.
    const double waits[] = {0.9, 0.8, 0.7, 0.6, 0.5, 0.4, 0.3, 0.2, 0.1};
    for (int speed = 1; speed <= 9; ++speed)
        QTest::addRow("speed %d", speed) << QString::number(speed) << waits[speed - 1];
    QTest::newRow("9.0 counts as 9") << "9.0" << 0.1;
    QTest::newRow("words after") << "5 fast" << 0.5;
    QTest::newRow("leading blank") << " 2" << 0.8;
    // Only whole speeds from 1 to 9 give a wait. Zero, ten, fractions however close to whole,
    // negatives and unreadable text give none.
    QTest::newRow("zero") << "0" << -1.0;
    QTest::newRow("ten") << "10" << -1.0;
    QTest::newRow("not whole") << "4.5" << -1.0;
    QTest::newRow("close to whole") << "4.0000001" << -1.0;
    QTest::newRow("negative") << "-1" << -1.0;
    QTest::newRow("empty") << "" << -1.0;
    QTest::newRow("letters") << "fast" << -1.0;
    QTest::newRow("too large to read") << "1e400" << -1.0;
}

void tst_AnimatorCode::speedWait()
{
    QFETCH(QString, text);
    QFETCH(double, seconds);
    const std::optional<double> wait = AnimatorTiming::speedWait(text);
    if (seconds < 0) {
        QVERIFY(!wait);
    } else {
        QVERIFY(wait);
        // QCOMPARE compares doubles fuzzily, so a wait reached by arithmetic still matches the
        // literal.
        QCOMPARE(*wait, seconds);
    }
}

// No widget is made, so an application without a GUI is enough.
QTEST_GUILESS_MAIN(tst_AnimatorCode)
#include "tst_animator_code.moc"
