// The standard playfield's generated text: the cell characters, the playfield: block and the
// pfpixel statements, as exact strings with their line ends spelled out.
#include "graphics/common/CellColour.h"
#include "graphics/playfield_standard/StandardPlayfieldCode.h"

#include <QTest>

using namespace graphics;
using namespace graphics::standard_playfield;

namespace {

// 352 cells: the listed ones lit, every other one in colour rest.
QList<quint32> cells(const QList<int>& lit, quint32 rest = kWindowBackground)
{
    // Checks the standard playfield's generated text from a 352-cell colour list, as 11 rows of
    // 32. cellCharacter maps one colour to a character, cellCharacters and rowTexts cut the list
    // into row strings, playfieldBlock wraps the rows in a header and an end line, and
    // pixelStatements emits one line per lit cell. The cells helper fills every cell with rest
    // before marking the listed indices red, so a test can vary the unlit colour. The block mixes
    // CR and LF line ends, while the statements use LF alone.
    QList<quint32> colours(kCells, rest);
    // A repeated index just sets the same cell red twice.
    for (int i : lit)
        colours[i] = kRed;
    return colours;
}

// Indices 0 to 351 in ascending order, used to light the whole grid.
QList<int> allCells()
{
    QList<int> all;
    for (int i = 0; i < kCells; ++i)
        all.append(i);
    return all;
}

// An expected block row is a leading space, 32 characters and a line feed, 34 characters in all.
const QString kDots = QStringLiteral(" ................................\n");
const QString kCrosses = QStringLiteral(" XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX\n");

QString blockFor(const QList<quint32>& colours)
{
    // The steps run in the order the block needs: colours to characters, characters to 11 row
    // strings, rows to the block text.
    return playfieldBlock(rowTexts(cellCharacters(colours)));
}

} // namespace

class tst_Playfield2Code : public QObject {
    Q_OBJECT
private slots:
    void cellCharacter_data();
    void cellCharacter();
    void rowTextsHoldEveryCellInPlace();

    void block_data();
    void block();

    void statements_data();
    void statements();
    void fullGridGivesEveryStatementInOrder();
};

void tst_Playfield2Code::cellCharacter_data()
{
    QTest::addColumn<quint32>("colour");
    QTest::addColumn<QChar>("character");
    QTest::newRow("lit") << kRed << QChar('X');
    QTest::newRow("cleared") << kWhite << QChar('.');
    QTest::newRow("untouched") << kWindowBackground << QChar('.');
    QTest::newRow("preview's cleared colour") << kButtonText << QChar('.');
    // Only the whole number counts, never a colour that merely looks red.
    QTest::newRow("system colour 255") << quint32(0x800000FF) << QChar('.');
    QTest::newRow("red with a stray high byte") << quint32(0x010000FF) << QChar('.');
    QTest::newRow("nearly red") << quint32(0x000000FE) << QChar('.');
}

void tst_Playfield2Code::cellCharacter()
{
    QFETCH(quint32, colour);
    QFETCH(QChar, character);
    QCOMPARE(standard_playfield::cellCharacter(colour), character);
}

void tst_Playfield2Code::rowTextsHoldEveryCellInPlace()
{
    // A cell's row is its index divided by 32 and its column the remainder, so 31, 32, 45 and 320
    // land at row 0 column 31, row 1 columns 0 and 13, and row 10 column 0.
    const QStringList rows = rowTexts(cellCharacters(cells({31, 32, 45, 320})));
    QCOMPARE(rows.size(), 11);
    for (const QString& row : rows)
        QCOMPARE(row.size(), 32);
    QCOMPARE(rows[0], QStringLiteral("...............................X"));
    QCOMPARE(rows[1], QStringLiteral("X............X.................."));
    QCOMPARE(rows[10], QStringLiteral("X..............................."));
    for (int r = 2; r < 10; ++r)
        QCOMPARE(rows[r], QString(32, '.'));
}

void tst_Playfield2Code::block_data()
{
    QTest::addColumn<QList<quint32>>("colours");
    QTest::addColumn<QString>("expected");

    // The header is a lone CR, the header text and another CR, and the block closes with end and a
    // CR, while each row in between ends with LF.
    const QString head = QStringLiteral("\r playfield:\r");
    const QString end = QStringLiteral("end\r");
    QTest::newRow("untouched grid") << cells({}) << head + kDots.repeated(11) + end;
    QTest::newRow("cleared grid") << cells({}, kWhite) << head + kDots.repeated(11) + end;
    QTest::newRow("full grid") << cells(allCells()) << head + kCrosses.repeated(11) + end;
    QTest::newRow("top left and bottom right")
        << cells({0, 351})
        << head + " X...............................\n" + kDots.repeated(9)
               + " ...............................X\n" + end;
    QTest::newRow("end of row 0, start of row 1")
        << cells({31, 32})
        << head + " ...............................X\n X...............................\n"
               + kDots.repeated(9) + end;
}

void tst_Playfield2Code::block()
{
    QFETCH(QList<quint32>, colours);
    QFETCH(QString, expected);
    const QString block = blockFor(colours);
    QCOMPARE(block, expected);
    // The 13 header characters, 11 rows of 34 and the 4 of end with its CR make 391, however many
    // cells are lit.
    QCOMPARE(block.size(), 391);
}

void tst_Playfield2Code::statements_data()
{
    QTest::addColumn<QList<quint32>>("colours");
    QTest::addColumn<QString>("expected");
    // With no red cell the result is empty, with no header at all; white and untouched cells give
    // no statement.
    QTest::newRow("nothing lit") << cells({}) << QString();
    QTest::newRow("cleared and other colours") << cells({}, kWhite) << QString();
    // Each statement gives the column (index mod 32) before the row (index divided by 32), so cell
    // 351 gives 31 and 10.
    QTest::newRow("top left") << cells({0}) << QStringLiteral(" pfpixel 0 0 on\n");
    QTest::newRow("top right") << cells({31}) << QStringLiteral(" pfpixel 31 0 on\n");
    QTest::newRow("start of row 1") << cells({32}) << QStringLiteral(" pfpixel 0 1 on\n");
    QTest::newRow("bottom right") << cells({351}) << QStringLiteral(" pfpixel 31 10 on\n");
    // Output follows ascending cell index, not the order of the lit list: 0 first, then 45 at
    // column 13 row 1, then 320 at column 0 row 10.
    QTest::newRow("in cell order, whatever the order lit")
        << cells({45, 320, 0})
        << QStringLiteral(" pfpixel 0 0 on\n pfpixel 13 1 on\n pfpixel 0 10 on\n");
}

void tst_Playfield2Code::statements()
{
    QFETCH(QList<quint32>, colours);
    QFETCH(QString, expected);
    QCOMPARE(pixelStatements(colours), expected);
}

void tst_Playfield2Code::fullGridGivesEveryStatementInOrder()
{
    const QString text = pixelStatements(cells(allCells()));
    QVERIFY(text.startsWith(QStringLiteral(" pfpixel 0 0 on\n pfpixel 1 0 on\n")));
    QVERIFY(text.endsWith(QStringLiteral(" pfpixel 30 10 on\n pfpixel 31 10 on\n")));
    QVERIFY(!text.contains('\r'));
    // Splitting on LF leaves one empty piece after the final line feed, so 352 statements give 353
    // pieces.
    QStringList lines = text.split('\n');
    QCOMPARE(lines.takeLast(), QString()); // the last statement ends with its line feed
    QCOMPARE(lines.size(), 352);
    for (int i = 0; i < lines.size(); ++i)
        QCOMPARE(lines[i], QStringLiteral(" pfpixel %1 %2 on").arg(i % 32).arg(i / 32));
    QCOMPARE(lines[45], QStringLiteral(" pfpixel 13 1 on"));
}

QTEST_MAIN(tst_Playfield2Code)
#include "tst_playfield2code.moc"
