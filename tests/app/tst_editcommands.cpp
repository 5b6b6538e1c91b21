// Count All's counts and message, and the Date/Time text.
#include <QtTest>

#include "app/EditCommands.h"
#include "support/FakePlatform.h"

// Each test slot with a matching _data slot is run once per row that the _data slot adds, fetching
// that row's columns with QFETCH.
class TestEditCommands : public QObject {
    Q_OBJECT
private slots:
    void countAllMessage_data();
    void countAllMessage();
    void countAllLargeDocument();
    void countAllMessageBox();
    void dateTimeText_data();
    void dateTimeText();
    void formatAdaptation_data();
    void formatAdaptation();
};

// Rows expect the word count to be one more than the number of blanks in non-empty text, and zero
// for empty text; tabs, line breaks and punctuation add nothing. For example, " a " has two
// blanks, so 3 words.
void TestEditCommands::countAllMessage_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("lineTotal");
    QTest::addColumn<QString>("message");

    QTest::newRow("empty") << QString() << 1 << "Words: 0\nCharacters:0\nLines: 1";
    QTest::newRow("two blanks between letters") << "a  b" << 1 << "Words: 3\nCharacters:4\nLines: 1";
    // CR and LF each count as a character, so "abc\r\nabc" gives 3 + 2 + 3 = 8.
    QTest::newRow("line break joins words") << "abc\r\nabc" << 2 << "Words: 1\nCharacters:8\nLines: 2";
    QTest::newRow("tab separates nothing") << "a\tb c" << 1 << "Words: 2\nCharacters:5\nLines: 1";
    QTest::newRow("leading and trailing blank") << " a " << 1 << "Words: 3\nCharacters:3\nLines: 1";
    QTest::newRow("blank only") << " " << 1 << "Words: 2\nCharacters:1\nLines: 1";
    QTest::newRow("punctuation separates nothing") << "a,b.c;d" << 1 << "Words: 1\nCharacters:7\nLines: 1";
    QTest::newRow("non-ASCII counts characters") << QString::fromUtf8("é ü") << 1
                                                 << "Words: 2\nCharacters:3\nLines: 1";
}

void TestEditCommands::countAllMessage()
{
    QFETCH(QString, text);
    QFETCH(int, lineTotal);
    QFETCH(QString, message);
    // The Lines figure is the lineTotal passed in, not one counted from the text, and the expected
    // message has no space after "Characters:".
    QCOMPARE(EditCommands::CountAllMessage(EditCommands::CountAll(text, lineTotal)), message);
}

void TestEditCommands::countAllLargeDocument()
{
    // Counts past 32767 are shown in full.
    QString text;
    // 33000 line feeds plus 7000 "x" give 40000 characters and one word (no blanks), and the 33001
    // lines passed in are the line feeds plus one.
    for (int i = 0; i < 33000; ++i)
        text += QLatin1Char('\n');
    text += QString(7000, QLatin1Char('x'));
    const auto counts = EditCommands::CountAll(text, 33001);
    QCOMPARE(counts.characters, 40000);
    QCOMPARE(EditCommands::CountAllMessage(counts),
             QStringLiteral("Words: 1\nCharacters:40000\nLines: 33001"));
}

void TestEditCommands::countAllMessageBox()
{
    // The fake prompter records each message asked and returns the preset Ok answer, so
    // ShowCountAll blocks on no real dialog.
    ScopedFakePlatform fake;
    fake.prompter().answer(platform::MsgAnswer::Ok);
    EditCommands::ShowCountAll("a b", 1);
    QCOMPARE(fake.prompter().messages.size(), 1);
    const AskedMessage& m = fake.prompter().messages.first();
    QCOMPARE(m.text, QStringLiteral("Words: 2\nCharacters:3\nLines: 1"));
    QCOMPARE(m.title, QStringLiteral("Count All"));
    QVERIFY(m.icon == platform::MsgIcon::Information);
    QVERIFY(m.buttons == platform::MsgButtons::Ok);
}

void TestEditCommands::dateTimeText_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("text");
    // Date and time are joined by "/"; the US row shows the locale's short date widened to a
    // four-digit year, followed by its 12-hour time.
    const QString afternoon = "3:04:05 PM";
    QTest::newRow("United States") << "en_US" << "12/31/2024/" + afternoon;
    QTest::newRow("Germany") << "de_DE" << "31.12.2024/15:04:05";
    QTest::newRow("United Kingdom") << "en_GB" << "31/12/2024/15:04:05";
}

void TestEditCommands::dateTimeText()
{
    QFETCH(QString, locale);
    QFETCH(QString, text);
    // Hour, minute and second all differ (15, 4, 5), so each row shows where each field lands and
    // whether it is zero-padded.
    const QDateTime when(QDate(2024, 12, 31), QTime(15, 4, 5));
    QCOMPARE(EditCommands::DateTimeText(when, QLocale(locale)), text);
}

void TestEditCommands::formatAdaptation_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("time");
    // WithFourDigitYear widens "yy" to "yyyy", leaves "yyyy" and quoted text such as 'at' as they
    // are; WithoutTimeZone drops the "t" field with the blank beside it, at the end or the start.
    QTest::newRow("two-digit year, zone at the end") << "M/d/yy" << "M/d/yyyy" << "M/d/yy";
    QTest::newRow("four-digit year kept") << "dd.MM.yyyy" << "dd.MM.yyyy" << "dd.MM.yyyy";
    QTest::newRow("zone removed") << "h:mm:ss AP t" << "h:mm:ss AP t" << "h:mm:ss AP";
    QTest::newRow("zone first") << "t HH:mm:ss" << "t HH:mm:ss" << "HH:mm:ss";
    QTest::newRow("quoted literal kept") << "HH 'at' yy t" << "HH 'at' yyyy t" << "HH 'at' yy";
}

void TestEditCommands::formatAdaptation()
{
    QFETCH(QString, format);
    QFETCH(QString, date);
    QFETCH(QString, time);
    QCOMPARE(EditCommands::WithFourDigitYear(format), date);
    QCOMPARE(EditCommands::WithoutTimeZone(format), time);
}

QTEST_MAIN(TestEditCommands)
#include "tst_editcommands.moc"
