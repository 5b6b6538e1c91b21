// The settings store's typed layer and the editor settings: reading stored text, the tables'
// defaults and round trips through the registry file, the colour order, and ReplaceChars.
#include <QTest>
#include <memory>

#include "app/modReg.h"
#include "platform/Platform.h"
#include "platform/RegistryStore.h"
#include "platform/editor/EditorColours.h"
#include "platform/editor/EditorControl.h"
#include "support/FakePlatform.h"

using platform::EditorControl;
using platform::EditorFont;
using platform::FileRegistryStore;
using platform::RegistryValue;

namespace {

namespace ec = platform::editorcolours;

// A store over a real file that notes every read and every write, in order.
class RecordingStore : public platform::RegistryStore {
public:
    explicit RecordingStore(const QString& path) : m_file(path) {}
    // Mutable because value() is const; each entry is key + '|' + name, and colourProcessingOrder
    // strips the key and the bar by length.
    mutable QStringList reads;                  // "key|name"
    // Each setValues call appends its whole batch as one entry, so the list's size counts calls,
    // not values.
    QList<QList<RegistryValue>> writes;         // one entry per write

    std::optional<QString> value(const QString& key, const QString& name) const override
    {
        // Noted before the file is asked, so a read of an absent value is still recorded.
        reads << key + '|' + name;
        return m_file.value(key, name);
    }
    bool setValues(const QList<RegistryValue>& values) override
    {
        // Noted even if the file write then fails.
        writes << values;
        return m_file.setValues(values);
    }
    // Removals are forwarded without being recorded, so neither list sees them.
    bool removeValue(const QString& key, const QString& name) override
    {
        return m_file.removeValue(key, name);
    }
    bool removeKey(const QString& key) override { return m_file.removeKey(key); }

private:
    FileRegistryStore m_file;
};

// Colours, options and font unlike every default.
void giveUnusualSettings(EditorControl& e)
{
    // Each element gets its own colour, none equal to a default; element 14 gets 1000 + 14 * 4099
    // = 58386, which the round trip expects to find stored under "comment".
    for (int i = 0; i < ec::ElementCount; ++i)
        e.SetElementColour(i, 1000 + i * 4099);
    // Every option here is the opposite of what defaultsOnAnEmptyStore expects (bounds on, margin
    // off, numbering on, tips on, style 1, start 1), so a value that ApplyEditorSettings fails to
    // set shows up as a mismatch.
    e.SetSelectionBoundsOption(false);
    e.SetLeftMarginOption(true);
    e.SetNumberingOption(false);
    e.SetLineTipsOption(false);
    e.SetNumberingStyle(2);
    e.SetNumberingStart(7);
    // Size 13 and all four styles differ from the defaults (size 8, no styles); the face name is
    // what the stored name "0" is expected to leave in place.
    EditorFont f;
    f.name = QStringLiteral("Liberation Mono");
    f.size = 13;
    f.bold = f.italic = f.underline = f.strikethrough = true;
    e.SetFont(f);
}

QString stored(const QString& key, const QString& name)
{
    return platform::registry().value(key, name).value_or(QStringLiteral("<none>"));
}

} // namespace

class tst_modReg : public QObject {
    Q_OBJECT

private slots:
    // A row's expected value is an invalid QVariant when the parser must give no value at all.
    void readingStoredText_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QVariant>("expected");  // invalid: does not read as the type
        // The type column holds the enum as an int; readingStoredText casts it back.
        const int truth = int(modReg::ValueType::Truth);
        const int integer = int(modReg::ValueType::Integer);
        const int number = int(modReg::ValueType::Number);
        // Truth rows: True and False in any case, with surrounding blanks allowed; any non-zero
        // number is true and 0 is false; other words and empty text give no value.
        QTest::newRow("True") << truth << "True" << QVariant(true);
        QTest::newRow("TRUE") << truth << "TRUE" << QVariant(true);
        QTest::newRow("true blank") << truth << " true " << QVariant(true);
        QTest::newRow("-1") << truth << "-1" << QVariant(true);
        QTest::newRow("1") << truth << "1" << QVariant(true);
        QTest::newRow("2.5") << truth << "2.5" << QVariant(true);
        QTest::newRow("False") << truth << "False" << QVariant(false);
        QTest::newRow("fALSE") << truth << "fALSE" << QVariant(false);
        QTest::newRow("0") << truth << "0" << QVariant(false);
        QTest::newRow("yes") << truth << "yes" << QVariant();
        QTest::newRow("empty truth") << truth << "" << QVariant();
        // Integer rows: the whole qint32 range reads, including large negatives; fractions round
        // half to even (2.5 gives 2, 7.6 gives 8); 2147483648, one past the largest qint32, and
        // infinity give no value.
        QTest::newRow("colour") << integer << "16711680" << QVariant(qint32(16711680));
        QTest::newRow("negative") << integer << "-1" << QVariant(qint32(-1));
        QTest::newRow("system colour") << integer << "-2147483643" << QVariant(qint32(-2147483643));
        QTest::newRow("half rounds to even") << integer << "2.5" << QVariant(qint32(2));
        QTest::newRow("fraction rounds") << integer << "7.6" << QVariant(qint32(8));
        QTest::newRow("past 32 bits") << integer << "2147483648" << QVariant();
        QTest::newRow("not a number") << integer << "red" << QVariant();
        QTest::newRow("infinite") << integer << "1e999" << QVariant();
        // Number rows read as double, fractions kept; words give no value.
        QTest::newRow("twips") << number << "1980" << QVariant(1980.0);
        QTest::newRow("fraction") << number << "8.5" << QVariant(8.5);
        QTest::newRow("number text") << number << "eight" << QVariant();
    }
    void readingStoredText()
    {
        QFETCH(int, type);
        QFETCH(QString, text);
        QFETCH(QVariant, expected);
        // Stays empty whenever the parser returns no value, which is what the presence comparison
        // below checks.
        std::optional<QVariant> read;
        // Any type that is neither Truth nor Integer goes to ParseNumber.
        switch (modReg::ValueType(type)) {
        case modReg::ValueType::Truth:
            if (auto v = modReg::ParseTruth(text))
                read = QVariant(*v);
            break;
        case modReg::ValueType::Integer:
            if (auto v = modReg::ParseInteger(text))
                read = QVariant(*v);
            break;
        default:
            if (auto v = modReg::ParseNumber(text))
                read = QVariant(*v);
            break;
        }
        QCOMPARE(read.has_value(), expected.isValid());
        // The values are compared only when one was read, because an empty result has nothing to
        // compare.
        if (read)
            QCOMPARE(*read, expected);
    }

    void getRegString_data()
    {
        QTest::addColumn<std::optional<QString>>("stored");
        QTest::addColumn<QString>("expected");
        // The third argument of GetRegString, 1980, is the default, returned as text when the
        // value is missing or empty.
        QTest::newRow("missing") << std::optional<QString>() << "1980";
        QTest::newRow("empty reads as missing") << std::optional<QString>("") << "1980";
        QTest::newRow("text") << std::optional<QString>("Tahoma") << "Tahoma";
        // Stored text is cut at its first NUL, so "ab" + NUL + "cd" reads as "ab".
        QTest::newRow("cut at NUL") << std::optional<QString>(QString("ab") + QChar(0) + "cd") << "ab";
    }
    void getRegString()
    {
        QFETCH(std::optional<QString>, stored);
        QFETCH(QString, expected);
        ScopedFakePlatform fake;
        // In the missing row nothing is written, so the value stays absent.
        if (stored)
            modReg::SetRegString(modReg::kWindowKey, "left", *stored);
        QCOMPARE(modReg::GetRegString(modReg::kWindowKey, "left", 1980), expected);
    }

    void defaultsOnAnEmptyStore()
    {
        ScopedFakePlatform fake;
        EditorControl e;
        // Unusual settings go on first, so each default seen afterwards must have been set by
        // ApplyEditorSettings on an empty store.
        giveUnusualSettings(e);
        modReg::ApplyEditorSettings(e);
        // Every element is checked against the default table; the two checks after it pin concrete
        // values.
        const auto colours = ec::defaultColours();
        for (int i = 0; i < ec::ElementCount; ++i)
            QCOMPARE(e.GetElementColour(i), colours[size_t(i)]);
        QCOMPARE(e.GetElementColour(ec::Comment), 32896);
        QCOMPARE(e.GetElementColour(ec::Highlight), 65535);
        QCOMPARE(e.SelectionBoundsOption(), true);
        QCOMPARE(e.LeftMarginOption(), false);
        QCOMPARE(e.NumberingOption(), true);
        QCOMPARE(e.LineTipsOption(), true);
        QCOMPARE(e.NumberingStyle(), 1);
        QCOMPARE(e.NumberingStart(), 1);
        const EditorFont f = e.Font();
        QCOMPARE(f.size, 8);
        QVERIFY(!f.bold && !f.italic && !f.underline && !f.strikethrough);
        // The stored name "0" leaves the face as it was.
        QCOMPARE(f.name, QStringLiteral("Liberation Mono"));
    }

    // Saved by one program, read back by the next: every value of the three editor tables.
    void editorSettingsRoundTrip()
    {
        ScopedFakePlatform fake;
        EditorControl saved;
        giveUnusualSettings(saved);
        // The truth values are stored as the words "True" and "False", and numbers as decimal
        // text.
        modReg::SaveEditorSettings(saved);
        QCOMPARE(stored(modReg::kOptionsKey, "selbounds"), QStringLiteral("False"));
        QCOMPARE(stored(modReg::kDataKey, "numbering"), QStringLiteral("False"));
        QCOMPARE(stored(modReg::kDataKey, "lttips"), QStringLiteral("False"));
        QCOMPARE(stored(modReg::kOptionsKey, "leftmargin"), QStringLiteral("True"));
        QCOMPARE(stored(modReg::kDataKey, "numberingstart"), QStringLiteral("7"));
        QCOMPARE(stored(modReg::kFontKey, "size"), QStringLiteral("13"));
        QCOMPARE(stored(modReg::kFontKey, "name"), QStringLiteral("Liberation Mono"));
        // 1000 + 14 * 4099 = 58386, the value giveUnusualSettings gave element 14.
        QCOMPARE(stored(modReg::kColorsKey, "comment"), QString::number(1000 + 14 * 4099));

        // A fresh FileRegistryStore over the same file replaces the current store, so the values
        // read next come from the file and not from the first store.
        platform::setRegistry(std::make_unique<FileRegistryStore>(fake.registryPath()));
        // A new control with its own values, so a match below can only come from what was read.
        EditorControl restored;
        modReg::ApplyEditorSettings(restored);
        for (int i = 0; i < ec::ElementCount; ++i)
            QCOMPARE(restored.GetElementColour(i), saved.GetElementColour(i));
        QCOMPARE(restored.SelectionBoundsOption(), false);
        QCOMPARE(restored.LeftMarginOption(), true);
        QCOMPARE(restored.NumberingOption(), false);
        QCOMPARE(restored.LineTipsOption(), false);
        QCOMPARE(restored.NumberingStyle(), 2);
        QCOMPARE(restored.NumberingStart(), 7);
        const EditorFont f = restored.Font();
        QCOMPARE(f.name, QStringLiteral("Liberation Mono"));
        QCOMPARE(f.size, 13);
        QVERIFY(f.bold && f.italic && f.underline && f.strikethrough);
    }

    // "comment" first, then the other thirty by name, reading and writing alike; a save is one
    // write of the store.
    void colourProcessingOrder()
    {
        ScopedFakePlatform fake;
        // The raw pointer is taken before ownership moves into setRegistry and is used while the
        // registry holds the store.
        auto recording = std::make_unique<RecordingStore>(fake.registryPath());
        RecordingStore* store = recording.get();
        platform::setRegistry(std::move(recording));
        // Thirty-one colour names: "comment" first, then the other thirty in alphabetical order.
        const QStringList order = {
            "comment", "bookmark", "bookmarkbk", "commentbk", "divider", "highlight", "keyword",
            "keywordbk", "left", "linenum", "linenumbk", "number", "numberbk", "operator",
            "operatorbk", "scope", "scopebk", "string", "stringbk", "tagattrib", "tagattribbk",
            "tagele", "tagelebk", "tagent", "tagentbk", "tagtxt", "tagtxtbk", "text", "textbk",
            "vdivider", "window"};

        EditorControl e;
        modReg::ApplyEditorSettings(e);
        QStringList colourReads;
        // Only reads under the colours key are kept; mid drops the key and its '|' separator.
        for (const QString& read : std::as_const(store->reads))
            if (read.startsWith(modReg::kColorsKey))
                colourReads << read.mid(modReg::kColorsKey.size() + 1);
        QCOMPARE(colourReads, order);

        modReg::SaveEditorSettings(e);
        // The whole save is a single setValues call.
        QCOMPARE(store->writes.size(), 1);
        QStringList colourWrites;
        for (const RegistryValue& v : std::as_const(store->writes.first()))
            if (v.key == modReg::kColorsKey)
                colourWrites << v.name;
        QCOMPARE(colourWrites, order);
        // 43 values in that one batch: the 31 colours plus twelve others.
        QCOMPARE(store->writes.first().size(), 31 + 6 + 6);
    }

    // A damaged value reads as its default; the values around it are still applied.
    void damagedValuesReadAsDefaults_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        // Each row damages one value; the other damaged fields are absent and so read as defaults
        // anyway.
        QTest::newRow("colour") << modReg::kColorsKey << "keyword" << "blue";
        QTest::newRow("truth") << modReg::kDataKey << "numbering" << "maybe";
        // 99999999999 is past the 32-bit range, so the numbering style falls back to 1.
        QTest::newRow("style") << modReg::kDataKey << "numberingstyle" << "99999999999";
        // A negative size and a size of 1e9 both fall back to the default size of 8.
        QTest::newRow("size negative") << modReg::kFontKey << "size" << "-3";
        QTest::newRow("size huge") << modReg::kFontKey << "size" << "1e9";
    }
    void damagedValuesReadAsDefaults()
    {
        QFETCH(QString, key);
        QFETCH(QString, name);
        QFETCH(QString, text);
        ScopedFakePlatform fake;
        // Valid neighbours around the damaged value; they must still be applied.
        modReg::SetRegString(modReg::kColorsKey, "comment", "255");
        modReg::SetRegString(modReg::kColorsKey, "window", "65280");
        modReg::SetRegString(key, name, text);
        EditorControl e;
        // The unusual settings go on first, so every default checked below must have come from
        // ApplyEditorSettings.
        giveUnusualSettings(e);
        modReg::ApplyEditorSettings(e);
        QCOMPARE(e.GetElementColour(ec::Comment), 255);
        QCOMPARE(e.GetElementColour(ec::Window), 65280);
        // 16711680 is the default colour the keyword is expected to fall back to.
        QCOMPARE(e.GetElementColour(ec::Keyword), 16711680);
        QCOMPARE(e.NumberingOption(), true);
        QCOMPARE(e.NumberingStyle(), 1);
        QCOMPARE(e.Font().size, 8);
    }

    void fontName_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("expected");
        // The stored name "0" leaves the face set by giveUnusualSettings.
        QTest::newRow("0 keeps the face") << "0" << "Liberation Mono";
        QTest::newRow("a face") << "DejaVu Sans Mono" << "DejaVu Sans Mono";
    }
    void fontName()
    {
        QFETCH(QString, stored);
        QFETCH(QString, expected);
        ScopedFakePlatform fake;
        modReg::SetRegString(modReg::kFontKey, "name", stored);
        EditorControl e;
        giveUnusualSettings(e);
        modReg::ApplyEditorSettings(e);
        QCOMPARE(e.Font().name, expected);
    }

    void replaceChars_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("find");
        QTest::addColumn<QString>("replacement");
        QTest::addColumn<QString>("expected");
        // The replacement overwrites in place and the text keeps its length, case counting in the
        // match.
        QTest::newRow("blank to underscore") << "HTML Files" << " " << "_" << "HTML_Files";
        QTest::newRow("every one") << "a b c " << " " << "_" << "a_b_c_";
        QTest::newRow("no match") << "Text" << " " << "_" << "Text";
        QTest::newRow("case counts") << "aXa" << "x" << "_" << "aXa";
        // "ab" with "b" overwritten by "xyz" gives "axyz", which is cut to two characters: "ax".
        QTest::newRow("longer cut at the end") << "ab" << "b" << "xyz" << "ax";
        // The overwrite at 0 gives "aab", which holds "ab" at 1; overwriting there gives "aaa".
        QTest::newRow("overwrite makes a match") << "abb" << "ab" << "aa" << "aaa";
        // These would overwrite the same place for ever.
        QTest::newRow("empty find") << "a b" << "" << "_" << "a b";
        // The expected "a  " is the first overwrite ("a" + "  ", cut to three characters) with no
        // further change.
        QTest::newRow("replacement holds find") << "a b" << " " << "  " << "a  ";
        QTest::newRow("empty replacement") << "a b" << " " << "" << "a b";
        // Overwriting "aa" with "a" at 0 leaves "aab" as it was, so the text is unchanged.
        QTest::newRow("shorter keeps find") << "aab" << "aa" << "a" << "aab";
    }
    void replaceChars()
    {
        QFETCH(QString, text);
        QFETCH(QString, find);
        QFETCH(QString, replacement);
        QFETCH(QString, expected);
        QCOMPARE(modReg::ReplaceChars(text, find, replacement), expected);
    }
};

QTEST_MAIN(tst_modReg)
#include "tst_modreg.moc"
