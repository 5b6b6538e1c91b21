// The multisprite playfield block: cell characters, row texts, the height rule and the exact
// text of the block at each height.
#include "graphics/common/CellColour.h"
#include "graphics/playfield_multisprite/MskPlayfieldBlock.h"

#include <QTest>

using namespace graphics;

namespace {

// Checks the multisprite block helpers apart from the editor form: cellChar turns one colour into
// X or a dot, rowTexts groups cellChars output into 44 rows of 16, blockRows picks a row count
// from the two height flags, and playfieldBlock keeps that many rows between the header and the
// end line. rowsWith builds its input from white cells with only the listed ones red, so each
// expected text follows directly from cell indices.
QString emptyRows(int count) { return QStringLiteral(" ................\n").repeated(count); }

// The block's row texts for a grid whose only red cells are cells.
QStringList rowsWith(const QList<int>& cells)
{
    // Unlisted cells are white, which yields a dot just as an untouched colour does.
    QList<quint32> colours(msk::kCells, kWhite);
    for (int cell : cells)
        colours[cell] = kRed;
    return msk::rowTexts(msk::cellChars(colours));
}

} // namespace

class tst_PlayfieldMskBlock : public QObject {
    Q_OBJECT
private slots:
    void cellChar_data();
    void cellChar();
    void rowTexts();
    void blockRows_data();
    void blockRows();
    void block_data();
    void block();
};

void tst_PlayfieldMskBlock::cellChar_data()
{
    QTest::addColumn<quint32>("colour");
    QTest::addColumn<QString>("expected");
    QTest::newRow("red") << kRed << "X";
    QTest::newRow("nearly red") << quint32(0xFE) << ".";
    QTest::newRow("white") << kWhite << ".";
    QTest::newRow("untouched system colour") << kWindowBackground << ".";
    QTest::newRow("red with a high bit") << quint32(0x800000FF) << ".";
}

void tst_PlayfieldMskBlock::cellChar()
{
    QFETCH(quint32, colour);
    QFETCH(QString, expected);
    // The character is wrapped in a QString so it compares with the one-character expected text.
    QCOMPARE(QString(msk::cellChar(colour)), expected);
}

void tst_PlayfieldMskBlock::rowTexts()
{
    // With 16 cells per row, cells 0 and 15 are row 0's ends, 16 starts row 1 and 703 ends row 43.
    const QStringList rows = rowsWith({0, 15, 16, 703});
    QCOMPARE(rows.size(), 44);
    QCOMPARE(rows[0], QStringLiteral("X..............X"));
    QCOMPARE(rows[1], QStringLiteral("X..............."));
    QCOMPARE(rows[2], QStringLiteral("................"));
    QCOMPARE(rows[43], QStringLiteral("...............X"));
}

void tst_PlayfieldMskBlock::blockRows_data()
{
    QTest::addColumn<bool>("eleven");
    QTest::addColumn<bool>("twentyTwo");
    QTest::addColumn<int>("rows");
    QTest::newRow("neither") << false << false << 44;
    QTest::newRow("22") << false << true << 22;
    QTest::newRow("11") << true << false << 11;
    // When both flags are set, eleven is read first and gives 11 rows.
    QTest::newRow("11 is read first") << true << true << 11;
}

void tst_PlayfieldMskBlock::blockRows()
{
    QFETCH(bool, eleven);
    QFETCH(bool, twentyTwo);
    QFETCH(int, rows);
    QCOMPARE(msk::blockRows(eleven, twentyTwo), rows);
}

void tst_PlayfieldMskBlock::block_data()
{
    QTest::addColumn<QList<int>>("cells");
    QTest::addColumn<int>("rowCount");
    QTest::addColumn<QString>("expected");
    const QString head = QStringLiteral("\r playfield:\r");
    // Only the 44-row block ends with two line feeds after end.
    QTest::newRow("empty, 44 rows") << QList<int>() << 44 << head + emptyRows(44) + "end\n\n";
    QTest::newRow("empty, 22 rows") << QList<int>() << 22 << head + emptyRows(22) + "end\n";
    QTest::newRow("empty, 11 rows") << QList<int>() << 11 << head + emptyRows(11) + "end\n";
    QTest::newRow("corners, 44 rows")
        << QList<int>({0, 15, 688, 703}) << 44
        << head + " X..............X\n" + emptyRows(42) + " X..............X\nend\n\n";
    // Rows below the height are left out whatever they hold.
    QTest::newRow("last kept row and the one below, 22 rows")
        << QList<int>({21 * 16 + 3, 22 * 16}) << 22
        << head + emptyRows(21) + " ...X............\nend\n";
    // Cell 175 ends row 10 and is kept, while 176 and 703 fall below the 11 kept rows.
    QTest::newRow("last kept row and the one below, 11 rows")
        << QList<int>({10 * 16 + 15, 11 * 16, 703}) << 11
        << head + emptyRows(10) + " ...............X\nend\n";
}

void tst_PlayfieldMskBlock::block()
{
    QFETCH(QList<int>, cells);
    QFETCH(int, rowCount);
    QFETCH(QString, expected);
    const QString block = msk::playfieldBlock(rowsWith(cells), rowCount);
    QCOMPARE(block, expected);
}

QTEST_MAIN(tst_PlayfieldMskBlock)
#include "tst_playfield_msk_block.moc"
