// The standard toolbar: its buttons as built, their pictures, and the dispatcher's key table.
#include <QtTest>
#include <QToolBar>
#include <stdexcept>

#include "app/Commands.h"
#include "app/StandardToolbar.h"
#include "platform/editor/EditorControl.h"
#include "support/FakePlatform.h"

// Qt Test runs each private slot as a test. A slot ending in _data fills the rows for the slot of
// the same name without that suffix, and QFETCH then reads one row at a time.
class TestToolbar : public QObject {
    Q_OBJECT
private slots:
    void buildsButtonsInOrder();
    void everyButtonHasItsPicture();
    void clickReportsKey();
    void keys_data();
    void keys();
    void reload();
    void quickTagQuestion_data();
    void quickTagQuestion();
};

void TestToolbar::buildsButtonsInOrder()
{
    QToolBar bar;
    // Each action's object name is built from the bar's name, an underscore and the key. For
    // example, the New button must come out as tBar_new.
    bar.setObjectName(QStringLiteral("tBar"));
    // An empty click callback is enough here, because this test only inspects the built actions
    // and never clicks them.
    StandardToolbar::Build(&bar, Commands::Bar::Standard, {});

    // key or "-" for a separator, then tooltip, left to right.
    const QList<QPair<QString, QString>> expected = {
        {"new", "New Document"}, {"open", "Open Document"}, {"close", "Close Open Document"},
        {"-", ""},
        {"save", "Save Document"}, {"saveall", "Save All Open Documents"},
        {"saveas", "Save Document As"}, {"reload", "Reload Open Document"},
        {"-", ""},
        {"print", "Print Document"},
        {"-", ""},
        {"undo", "Undo"}, {"redo", "Redo"},
        {"-", ""},
        {"cut", "Cut Selected Text"}, {"copy", "Copy Selected Text"},
        {"paste", "Paste Clipboard Contents"}, {"delete", "Delete Selected Text"},
        {"-", ""},
        {"prop", "Settings"},
        {"-", ""},
        {"find", "Find"}, {"findnext", "Find Next"}, {"findprev", "Find Previous"},
        {"-", ""},
        {"tabl", "Tab Right"}, {"tabr", "Tab Left"},
        {"-", ""},
        {"tilehor", "Tile Horizontaly"}, {"tilever", "Tile Vertically"}, {"cascade", "Cascade"},
    };
    const QList<QAction*> actions = bar.actions();
    // The sizes are compared first so the index loop below cannot read past the end of expected.
    // The list holds 31 entries: 23 buttons and 8 separators.
    QCOMPARE(actions.size(), expected.size());
    for (int i = 0; i < actions.size(); ++i) {
        QAction* a = actions.at(i);
        const auto& [key, tooltip] = expected.at(i);
        if (key == QLatin1String("-")) {
            // The failure message is the position, so a separator in the wrong place is named by
            // its index.
            QVERIFY2(a->isSeparator(), qPrintable(QString::number(i)));
            continue;
        }
        // The key is kept in the action's data, and that is what identifies a button once it is
        // built.
        QCOMPARE(a->data().toString(), key);
        QCOMPARE(a->objectName(), QStringLiteral("tBar_") + key);
        QCOMPARE(a->toolTip(), tooltip);
        // The button shows only its picture. The tooltip is the one text it carries.
        QVERIFY(a->text().isEmpty());
        // The lookup by key must return the very action at this position, so that finding a button
        // and its place on the bar agree.
        QCOMPARE(StandardToolbar::ButtonByKey(&bar, key), a);
        // A screen reader names the button by its tooltip, since it shows no text.
        QWidget* button = bar.widgetForAction(a);
        // widgetForAction can return null, so the widget is checked before its accessible name is
        // read.
        QVERIFY(button);
        QCOMPARE(button->accessibleName(), tooltip);
    }
    // Keys the dispatcher knows without a button have no action to switch.
    QCOMPARE(StandardToolbar::ButtonByKey(&bar, "cblock"), nullptr);
}

void TestToolbar::everyButtonHasItsPicture()
{
    // Each command the standard bar lists must render a 16x16 pixmap of exactly that size. The key
    // is the failure message, so a missing picture is named.
    for (const Commands::Command* b : Commands::Buttons(Commands::Bar::Standard)) {
        const QPixmap pm = StandardToolbar::Icon(b->key).pixmap(16, 16);
        QVERIFY2(!pm.isNull(), qPrintable(b->key));
        QCOMPARE(pm.size(), QSize(16, 16));
    }
    QVERIFY(!StandardToolbar::TabImage(1).pixmap(16, 16).isNull());
    QVERIFY(!StandardToolbar::TabImage(2).pixmap(16, 16).isNull());
    // "help" is a known command key with no button, and Icon gives a null icon for it rather than
    // some other picture.
    QVERIFY(StandardToolbar::Icon("help").isNull());
}

void TestToolbar::clickReportsKey()
{
    QToolBar bar;
    QStringList clicked;
    // The callback appends every key it receives. Two triggers in a known order therefore show
    // both which key arrives and in what order.
    StandardToolbar::Build(&bar, Commands::Bar::Standard,
                           [&clicked](const QString& key) { clicked << key; });
    StandardToolbar::ButtonByKey(&bar, "findprev")->trigger();
    StandardToolbar::ButtonByKey(&bar, "new")->trigger();
    QCOMPARE(clicked, QStringList({"findprev", "new"}));
}

void TestToolbar::keys_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("known");
    // Every key the standard toolbar's click knows, buttons or not; what each does is tried
    // through the main window.
    for (const char* key : {"new", "close", "prop", "reload", "find", "findnext", "findprev", "undo",
                            "saveas", "saveall", "redo", "tilever", "tilehor", "cascade", "cut",
                            "paste", "copy", "delete", "open", "print", "save", "tabl", "tabr",
                            "cblock", "ublock", "tbmark", "nbmark", "pbmark", "cbmark", "pline",
                            "nline", "ctag", "help"})
        QTest::newRow(key) << QString::fromLatin1(key) << true;
    // Lookup is exact: "Save" differs from the known key "save" only in letter case and must not
    // be found.
    QTest::newRow("letter case counts") << "Save" << false;
    QTest::newRow("empty key") << "" << false;
    // A near miss of the known key "print" must not match, so lookup does not work by prefix.
    QTest::newRow("a menu item's name is no key") << "prints" << false;
}

void TestToolbar::keys()
{
    QFETCH(QString, key);
    QFETCH(bool, known);
    // FindKey gives null for a key it does not know, which is how the known column is checked.
    const Commands::Command* row = Commands::FindKey(key);
    QCOMPARE(row != nullptr, known);
    // A key that is found must also carry something to run. A row with an empty run would pass the
    // lookup but do nothing when clicked.
    if (row)
        QVERIFY(bool(row->run));
}

void TestToolbar::reload()
{
    // The scoped platform gives the scratch folder and the prompter whose recorded messages are
    // checked further down.
    ScopedFakePlatform fake;
    const QString path = fake.scratchFolder() + "/game.bas";
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("10 rem saved\n");
    file.close();

    platform::EditorControl rt;
    rt.SetText("unsaved edits");
    // With false, Reload reports false and the unsaved text stays. With true, the editor takes the
    // file's text byte for byte, trailing newline included.
    QVERIFY(!StandardToolbar::Reload(&rt, false, path));
    QCOMPARE(rt.Text(), QStringLiteral("unsaved edits"));
    QVERIFY(StandardToolbar::Reload(&rt, true, path));
    QCOMPARE(rt.Text(), QStringLiteral("10 rem saved\n"));
    // Nothing is asked, and a file that has gone leaves the text alone.
    QVERIFY(fake.prompter().messages.isEmpty());
    QVERIFY(QFile::remove(path));
    QVERIFY(!StandardToolbar::Reload(&rt, true, path));
    QCOMPARE(rt.Text(), QStringLiteral("10 rem saved\n"));
    // A null editor is answered with false rather than a reload.
    QVERIFY(!StandardToolbar::Reload(nullptr, true, path));
}

void TestToolbar::quickTagQuestion_data()
{
    QTest::addColumn<QString>("answer");
    QTest::newRow("typed tag") << "<b>";
    // The empty answer is the cancel case. AskQuickTag returns whatever the prompter gave, empty
    // included, unchanged.
    QTest::newRow("cancel") << "";
}

void TestToolbar::quickTagQuestion()
{
    QFETCH(QString, answer);
    ScopedFakePlatform fake;
    fake.prompter().answerInput(answer);
    QCOMPARE(StandardToolbar::AskQuickTag(), answer);
    // One call must ask exactly one question.
    QCOMPARE(fake.prompter().inputs.size(), 1);
    const AskedInput& asked = fake.prompter().inputs.first();
    QCOMPARE(asked.prompt, QStringLiteral("Enter the HTML tag to insert"));
    QCOMPARE(asked.title, QStringLiteral("Quick Tag"));
    QCOMPARE(asked.defaultText, QStringLiteral("<>"));
    // The default text "<>" has length 2, so selection start 1 puts the caret between the angle
    // brackets, ready for the tag name to be typed.
    QCOMPARE(asked.selStart, 1);
    QVERIFY(asked.iconPath.isEmpty());
}

QTEST_MAIN(TestToolbar)
#include "tst_toolbar.moc"
