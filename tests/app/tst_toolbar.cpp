// The standard toolbar: its buttons as built, their pictures, and the dispatcher's key table.
#include <QtTest>
#include <QToolBar>
#include <stdexcept>

#include "app/StandardToolbar.h"
#include "platform/editor/EditorControl.h"
#include "support/FakePlatform.h"

using StandardToolbar::Handlers;

namespace {

// Handlers that write each call into a log, so a key's effect reads as one string.
Handlers recordingHandlers(QStringList& log)
{
    auto rec = [&log](const char* name) { return [&log, name] { log << QString::fromLatin1(name); }; };
    Handlers h;
    h.newDocument = rec("new");
    h.closeDocument = rec("close");
    h.editorOptions = rec("editorOptions");
    h.reload = rec("reload");
    h.editorCommand = [&log](int command) { log << QStringLiteral("command %1").arg(command); };
    h.undo = rec("undo");
    h.redo = rec("redo");
    h.updateUndoRedoButtons = rec("refresh");
    h.saveAs = rec("saveAs");
    h.saveAll = rec("saveAll");
    h.tileVertical = rec("tileVertical");
    h.tileHorizontal = rec("tileHorizontal");
    h.cascade = rec("cascade");
    h.cut = rec("cut");
    h.paste = rec("paste");
    h.copy = rec("copy");
    h.open = rec("open");
    h.print = rec("print");
    h.save = rec("save");
    h.commentBlock = rec("commentBlock");
    h.uncommentBlock = rec("uncommentBlock");
    h.prevLine = rec("prevLine");
    h.nextLine = rec("nextLine");
    h.quickTag = rec("quickTag");
    h.help = rec("help");
    return h;
}

} // namespace

class TestToolbar : public QObject {
    Q_OBJECT
private slots:
    void buildsButtonsInOrder();
    void everyButtonHasItsPicture();
    void clickReportsKey();
    void dispatch_data();
    void dispatch();
    void refreshFollowsFailedUndo();
    void missingHandlerIsSkipped();
    void reload();
    void quickTagQuestion_data();
    void quickTagQuestion();
};

void TestToolbar::buildsButtonsInOrder()
{
    QToolBar bar;
    StandardToolbar::Build(&bar, {});
    QCOMPARE(bar.objectName(), QStringLiteral("tBar"));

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
    QCOMPARE(actions.size(), expected.size());
    for (int i = 0; i < actions.size(); ++i) {
        QAction* a = actions.at(i);
        const auto& [key, tooltip] = expected.at(i);
        if (key == QLatin1String("-")) {
            QVERIFY2(a->isSeparator(), qPrintable(QString::number(i)));
            continue;
        }
        QCOMPARE(a->data().toString(), key);
        QCOMPARE(a->objectName(), QStringLiteral("tBar_") + key);
        QCOMPARE(a->toolTip(), tooltip);
        QVERIFY(a->text().isEmpty());
        QCOMPARE(StandardToolbar::ButtonByKey(&bar, key), a);
    }
    // Keys the dispatcher knows without a button have no action to switch.
    QCOMPARE(StandardToolbar::ButtonByKey(&bar, "cblock"), nullptr);
}

void TestToolbar::everyButtonHasItsPicture()
{
    for (const auto& b : StandardToolbar::Buttons()) {
        if (b.isSeparator())
            continue;
        const QPixmap pm = StandardToolbar::Icon(b.key).pixmap(16, 16);
        QVERIFY2(!pm.isNull(), qPrintable(b.key));
        QCOMPARE(pm.size(), QSize(16, 16));
    }
    QVERIFY(!StandardToolbar::TabImage(1).pixmap(16, 16).isNull());
    QVERIFY(!StandardToolbar::TabImage(2).pixmap(16, 16).isNull());
    QVERIFY(StandardToolbar::Icon("help").isNull());
}

void TestToolbar::clickReportsKey()
{
    QToolBar bar;
    QStringList clicked;
    StandardToolbar::Build(&bar, [&clicked](const QString& key) { clicked << key; });
    StandardToolbar::ButtonByKey(&bar, "findprev")->trigger();
    StandardToolbar::ButtonByKey(&bar, "new")->trigger();
    QCOMPARE(clicked, QStringList({"findprev", "new"}));
}

void TestToolbar::dispatch_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("known");
    QTest::addColumn<QStringList>("calls");

    auto row = [](const char* key, QStringList calls) {
        QTest::newRow(key) << QString::fromLatin1(key) << true << calls;
    };
    row("new", {"new"});
    row("close", {"close"});
    row("prop", {"editorOptions"});
    row("reload", {"reload"});
    row("find", {"command 178"});
    row("findnext", {"command 176"});
    row("findprev", {"command 174"});
    row("undo", {"undo", "refresh"});
    row("saveas", {"saveAs"});
    row("saveall", {"saveAll"});
    row("redo", {"redo", "refresh"});
    row("tilever", {"tileVertical"});
    row("tilehor", {"tileHorizontal"});
    row("cascade", {"cascade"});
    row("cut", {"cut"});
    row("paste", {"paste"});
    row("copy", {"copy"});
    row("delete", {"command 195"});
    row("open", {"open"});
    row("print", {"print"});
    row("save", {"save"});
    row("tabl", {"command 163"});
    row("tabr", {"command 127"});
    row("cblock", {"commentBlock"});
    row("ublock", {"uncommentBlock"});
    row("tbmark", {"command 204"});
    row("nbmark", {"command 206"});
    row("pbmark", {"command 205"});
    row("cbmark", {"command 207"});
    row("pline", {"prevLine"});
    row("nline", {"nextLine"});
    row("ctag", {"quickTag"});
    row("help", {"help"});
    QTest::newRow("letter case counts") << "Save" << false << QStringList();
    QTest::newRow("empty key") << "" << false << QStringList();
    QTest::newRow("macro key") << "mac1" << false << QStringList();
}

void TestToolbar::dispatch()
{
    QFETCH(QString, key);
    QFETCH(bool, known);
    QFETCH(QStringList, calls);
    QStringList log;
    QCOMPARE(StandardToolbar::Dispatch(key, recordingHandlers(log)), known);
    QCOMPARE(log, calls);
    QCOMPARE(StandardToolbar::DispatchKeys().contains(key), known);
}

void TestToolbar::refreshFollowsFailedUndo()
{
    QStringList log;
    Handlers h = recordingHandlers(log);
    h.undo = [] { throw std::runtime_error("no document"); };
    h.redo = [] { throw std::runtime_error("no document"); };
    StandardToolbar::Dispatch("undo", h);
    StandardToolbar::Dispatch("redo", h);
    QCOMPARE(log, QStringList({"refresh", "refresh"}));
}

void TestToolbar::missingHandlerIsSkipped()
{
    QVERIFY(StandardToolbar::Dispatch("undo", Handlers{}));
    QVERIFY(StandardToolbar::Dispatch("find", Handlers{}));
}

void TestToolbar::reload()
{
    ScopedFakePlatform fake;
    const QString path = fake.scratchFolder() + "/game.bas";
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("10 rem saved\n");
    file.close();

    platform::EditorControl rt;
    rt.SetText("unsaved edits");
    QVERIFY(!StandardToolbar::Reload(&rt, false, path));
    QCOMPARE(rt.Text(), QStringLiteral("unsaved edits"));
    QVERIFY(StandardToolbar::Reload(&rt, true, path));
    QCOMPARE(rt.Text(), QStringLiteral("10 rem saved\n"));
    // Nothing is asked, and a file that has gone leaves the text alone.
    QVERIFY(fake.prompter().messages.isEmpty());
    QVERIFY(QFile::remove(path));
    QVERIFY(!StandardToolbar::Reload(&rt, true, path));
    QCOMPARE(rt.Text(), QStringLiteral("10 rem saved\n"));
    QVERIFY(!StandardToolbar::Reload(nullptr, true, path));
}

void TestToolbar::quickTagQuestion_data()
{
    QTest::addColumn<QString>("answer");
    QTest::newRow("typed tag") << "<b>";
    QTest::newRow("cancel") << "";
}

void TestToolbar::quickTagQuestion()
{
    QFETCH(QString, answer);
    ScopedFakePlatform fake;
    fake.prompter().answerInput(answer);
    QCOMPARE(StandardToolbar::AskQuickTag(), answer);
    QCOMPARE(fake.prompter().inputs.size(), 1);
    const AskedInput& asked = fake.prompter().inputs.first();
    QCOMPARE(asked.prompt, QStringLiteral("Enter the HTML tag to insert"));
    QCOMPARE(asked.title, QStringLiteral("Quick Tag"));
    QCOMPARE(asked.defaultText, QStringLiteral("<>"));
    QCOMPARE(asked.selStart, 1);
    QVERIFY(asked.iconPath.isEmpty());
}

QTEST_MAIN(TestToolbar)
#include "tst_toolbar.moc"
