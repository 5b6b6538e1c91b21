// The sprite data block writer: exact text for drawings of 16 and 8 rows.
#include "graphics/common/CellColour.h"
#include "graphics/common/SpriteBlock.h"

#include <QTest>

using namespace graphics;

namespace {

// 128 cells as the grid holds them: 16 rows of 8, read row by row from the top. Each cell has the
// colour a cell starts with.
QList<quint32> untouched() { return QList<quint32>(128, kWindowBackground); }

// Takes the cells by value, so each data row starts from its own copy.
QList<quint32> withRed(QList<quint32> cells, std::initializer_list<int> lit)
{
    for (int i : lit)
        cells[i] = kRed;
    return cells;
}

// Each line is how the block writes a row with no lit cell: two spaces, a %, eight bits, then a
// line feed.
QString zeroLines(int count) { return QStringLiteral("  %00000000\n").repeated(count); }

} // namespace

class tst_SpriteBlock : public QObject {
    Q_OBJECT
private slots:
    void block_data();
    void block();
    void rowTextsReadOnlyExactRed_data();
    void rowTextsReadOnlyExactRed();
};

void tst_SpriteBlock::block_data()
{
    QTest::addColumn<QList<quint32>>("cells");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QString>("expected");

    QTest::newRow("empty, 16 rows")
        << untouched() << 16 << QString("\r player0:\r" + zeroLines(16) + "end\n\n");
    QTest::newRow("empty, 8 rows")
        << untouched() << 8 << QString("\r player0:\r" + zeroLines(8) + "end\n\n");
    // Rows are written bottom first. Cell 0 (top left) comes out on the last line as %10000000,
    // and cell 120 (bottom left) on the first.
    QTest::newRow("top-left cell, 8 rows")
        << withRed(untouched(), {0}) << 8
        << QStringLiteral("\r player0:\r"
                          "  %00000000\n  %00000000\n  %00000000\n  %00000000\n"
                          "  %00000000\n  %00000000\n  %00000000\n  %10000000\n"
                          "end\n\n");
    QTest::newRow("top-right cell 7, 16 rows")
        << withRed(untouched(), {7}) << 16
        << QString("\r player0:\r" + zeroLines(15) + "  %00000001\nend\n\n");
    QTest::newRow("bottom-left cell 120, 16 rows")
        << withRed(untouched(), {120}) << 16
        << QString("\r player0:\r  %10000000\n" + zeroLines(15) + "end\n\n");
    QTest::newRow("bottom-right cell 127, 16 rows")
        << withRed(untouched(), {127}) << 16
        << QString("\r player0:\r  %00000001\n" + zeroLines(15) + "end\n\n");
    // With 8 rows only cells 0 to 63 are read, so lit cells 64, 100 and 127 leave every line zero.
    QTest::newRow("lower rows drawn, 8 rows leaves them out")
        << withRed(untouched(), {64, 100, 127}) << 8
        << QString("\r player0:\r" + zeroLines(8) + "end\n\n");
    QTest::newRow("all lit, 16 rows")
        << QList<quint32>(128, kRed) << 16
        << QString("\r player0:\r" + QStringLiteral("  %11111111\n").repeated(16) + "end\n\n");
    // Cell i lies in row i / 8 and gives bit i % 8, counted from the left. Cells 1 and 2 are row
    // 0, the last line, %01100000. Cells 8 and 15 are row 1, and 27 and 28 are row 3, the fifth
    // line of eight. Cells 56 and 63 are row 7, the first line.
    QTest::newRow("a pattern, 8 rows")
        << withRed(untouched(), {1, 2, 8, 15, 27, 28, 56, 63}) << 8
        << QStringLiteral("\r player0:\r"
                          "  %10000001\n  %00000000\n  %00000000\n  %00000000\n"
                          "  %00011000\n  %00000000\n  %10000001\n  %01100000\n"
                          "end\n\n");
}

void tst_SpriteBlock::block()
{
    QFETCH(QList<quint32>, cells);
    QFETCH(int, rows);
    QFETCH(QString, expected);

    const QString block = spriteDataBlock(spriteRowTexts(cells), rows);
    QCOMPARE(block, expected);
    // The size is fixed by the row count: an 11-character header, 12 per line and 5 for end with
    // its two line feeds. So 11 + 16×12 + 5 = 208, and 11 + 8×12 + 5 = 112.
    QCOMPARE(block.size(), rows == 16 ? 208 : 112);
}

void tst_SpriteBlock::rowTextsReadOnlyExactRed_data()
{
    QTest::addColumn<quint32>("colour");
    QTest::addColumn<QString>("row");
    // Only the exact kRed value lights a bit; every other colour here, however near by name, gives
    // zeros.
    QTest::newRow("red") << kRed << QStringLiteral(" %11111111");
    QTest::newRow("white") << kWhite << QStringLiteral(" %00000000");
    QTest::newRow("untouched") << kWindowBackground << QStringLiteral(" %00000000");
    QTest::newRow("nearly red") << quint32(0xFE) << QStringLiteral(" %00000000");
    QTest::newRow("red with a high bit") << quint32(0x010000FF) << QStringLiteral(" %00000000");
    QTest::newRow("system colour 255") << quint32(0x800000FF) << QStringLiteral(" %00000000");
}

void tst_SpriteBlock::rowTextsReadOnlyExactRed()
{
    QFETCH(quint32, colour);
    QFETCH(QString, row);
    // Sixteen cells make two rows of eight, so both row texts must match. A row text has one
    // leading space fewer than a line of the block and no line feed.
    const QStringList rows = spriteRowTexts(QList<quint32>(16, colour));
    QCOMPARE(rows, QStringList({row, row}));
}

QTEST_APPLESS_MAIN(tst_SpriteBlock)
#include "tst_spriteblock.moc"
