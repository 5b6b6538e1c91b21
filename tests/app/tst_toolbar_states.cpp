// Document commands switched on and off as documents are activated and closed.
#include <QtTest>
#include <QToolBar>
#include <map>
#include <memory>

#include "app/MenuStates.h"
#include "app/StandardToolbar.h"

using namespace MenuStates;

namespace {

// A main window's worth of named actions: menu items, the Language array, the standard
// toolbar as the program builds it, and the macro toolbar.
struct Frame {
    std::map<QString, std::unique_ptr<QAction>> menu;
    std::vector<std::unique_ptr<QAction>> lang;
    QToolBar bar;
    std::map<QString, std::unique_ptr<QAction>> macros;

    Frame()
    {
        QStringList names = MenuItemsBeforeLanguage() + MenuItemsAfterLanguage();
        names << "new" << "open" << "exit" << "mnuRec_0" << "editor" << "mnucmprun";
        for (const QString& n : names)
            menu[n] = std::make_unique<QAction>(n);
        // Eight languages, the separator, and two loaded from language files.
        for (int i = 0; i < 11; ++i) {
            lang.push_back(std::make_unique<QAction>(QStringLiteral("lang_%1").arg(i)));
            if (i == kLanguageSeparatorIndex)
                lang.back()->setSeparator(true);
        }
        StandardToolbar::Build(&bar, Commands::Bar::Standard, {});
        for (const QString& k : MacroButtonKeys())
            macros[k] = std::make_unique<QAction>(k);
    }

    QAction* item(const QString& n) { return menu.count(n) ? menu[n].get() : nullptr; }
    QAction* button(const QString& k) { return StandardToolbar::ButtonByKey(&bar, k); }
    QAction* macro(const QString& k) { return macros.count(k) ? macros[k].get() : nullptr; }

    DocumentControls controls()
    {
        DocumentControls c;
        c.menuItem = [this](const QString& n) { return item(n); };
        c.languageItems = [this] {
            QList<QAction*> out;
            for (auto& a : lang)
                out << a.get();
            return out;
        };
        c.toolbarButton = [this](const QString& k) { return button(k); };
        c.macroButton = [this](const QString& k) { return macro(k); };
        return c;
    }

    QStringList enabledMenuItems()
    {
        QStringList out;
        for (auto& [n, a] : menu)
            if (a->isEnabled())
                out << n;
        return out;
    }
    QStringList enabledButtons()
    {
        QStringList out;
        for (QAction* a : bar.actions())
            if (!a->isSeparator() && a->isEnabled())
                out << a->data().toString();
        return out;
    }
    QList<bool> languageStates()
    {
        QList<bool> out;
        for (auto& a : lang)
            out << a->isEnabled();
        return out;
    }
    int enabledMacros()
    {
        int n = 0;
        for (auto& [k, a] : macros)
            n += a->isEnabled();
        return n;
    }
};

QStringList sorted(QStringList l)
{
    l.sort();
    return l;
}

} // namespace

class TestToolbarStates : public QObject {
    Q_OBJECT
private slots:
    void closingLastDocumentDisablesGroups();
    void activationEnablesGroupsAgain();
    void closingOneOfTwoChangesNothing();
    void enabledSentinelSwitchesNothing();
    void missingButtonIsSkipped();
    void editButtons_data();
    void editButtons();
    void undoRedoRefreshWithoutDocument();
    void abilitiesFollowEditor();
};

void TestToolbarStates::closingLastDocumentDisablesGroups()
{
    Frame f;
    OnDocumentUnloading(f.controls(), true);

    QCOMPARE(sorted(f.enabledMenuItems()),
             sorted({"new", "open", "exit", "mnuRec_0", "editor", "mnucmprun"}));
    const QList<bool> lang = {false, false, false, false, false, false, false, false,
                              true, false, false};
    QCOMPARE(f.languageStates(), lang);
    // Of the 23 buttons only the three never switched stay on.
    QCOMPARE(f.enabledButtons(), QStringList({"new", "open", "prop"}));
    QCOMPARE(f.enabledMacros(), 0);
}

void TestToolbarStates::activationEnablesGroupsAgain()
{
    Frame f;
    OnDocumentUnloading(f.controls(), true);
    // A fresh document: nothing to undo or redo, nothing selected, text on the clipboard.
    EditAbilities fresh;
    fresh.paste = true;
    OnDocumentActivated(f.controls(), fresh);

    QCOMPARE(f.enabledMenuItems().size(), int(f.menu.size()));
    QCOMPARE(f.languageStates(), QList<bool>(11, true));
    QCOMPARE(sorted(f.enabledButtons()),
             sorted({"new", "open", "prop", "close", "save", "saveas", "saveall", "reload",
                     "delete", "print", "find", "findnext", "findprev", "tilehor", "tilever",
                     "cascade", "tabl", "tabr", "paste"}));
    QCOMPARE(f.enabledMacros(), 11);
}

void TestToolbarStates::closingOneOfTwoChangesNothing()
{
    Frame f;
    OnDocumentUnloading(f.controls(), false);
    QCOMPARE(f.enabledMenuItems().size(), int(f.menu.size()));
    QCOMPARE(f.enabledButtons().size(), 23);
    QCOMPARE(f.enabledMacros(), 11);
}

void TestToolbarStates::enabledSentinelSwitchesNothing()
{
    // Activation after the first one finds the sentinels on and leaves every member alone.
    Frame f;
    f.item("undo")->setEnabled(false);
    f.button("find")->setEnabled(false);
    f.macro("cmac")->setEnabled(false);
    f.lang[kLanguageSeparatorIndex]->setEnabled(false);
    OnDocumentActivated(f.controls(), EditAbilities{});
    QVERIFY(!f.item("undo")->isEnabled());
    QVERIFY(!f.button("find")->isEnabled());
    QVERIFY(!f.macro("cmac")->isEnabled());

    // Once the groups are off, a closing document finds the sentinels off and does nothing,
    // and the separator keeps its own state through both switches.
    OnDocumentUnloading(f.controls(), true);
    f.item("undo")->setEnabled(true);
    OnDocumentUnloading(f.controls(), true);
    QVERIFY(f.item("undo")->isEnabled());
    OnDocumentActivated(f.controls(), EditAbilities{});
    QVERIFY(!f.lang[kLanguageSeparatorIndex]->isEnabled());
}

void TestToolbarStates::missingButtonIsSkipped()
{
    // A toolbar without the "reload" button: the rest of the group is still switched.
    Frame f;
    DocumentControls c = f.controls();
    c.toolbarButton = [&f](const QString& k) { return k == "reload" ? nullptr : f.button(k); };
    OnDocumentUnloading(c, true);
    QVERIFY(f.button("reload")->isEnabled());
    QVERIFY(!f.button("tabr")->isEnabled());
    QVERIFY(!f.button("close")->isEnabled());
}

void TestToolbarStates::editButtons_data()
{
    QTest::addColumn<QList<bool>>("abilities");
    QTest::newRow("none") << QList<bool>{false, false, false, false, false};
    QTest::newRow("all") << QList<bool>{true, true, true, true, true};
    QTest::newRow("typed text") << QList<bool>{true, false, false, false, true};
    QTest::newRow("selection after undo") << QList<bool>{false, true, true, true, false};
}

void TestToolbarStates::editButtons()
{
    QFETCH(QList<bool>, abilities);
    Frame f;
    const EditAbilities e{abilities[0], abilities[1], abilities[2], abilities[3], abilities[4]};
    UpdateEditButtons(f.controls().toolbarButton, e);
    for (int i = 0; i < 5; ++i)
        QCOMPARE(f.button(EditButtonKeys().at(i))->isEnabled(), abilities[i]);
    // The Edit menu does not follow the editor.
    QVERIFY(f.item("undo")->isEnabled());
    QVERIFY(f.item("paste")->isEnabled());
}

void TestToolbarStates::undoRedoRefreshWithoutDocument()
{
    Frame f;
    UpdateUndoRedoButtons(f.controls().toolbarButton, EditAbilities{});
    QVERIFY(!f.button("undo")->isEnabled());
    QVERIFY(!f.button("redo")->isEnabled());
    QVERIFY(f.button("cut")->isEnabled());
}

void TestToolbarStates::abilitiesFollowEditor()
{
    // A fresh document has nothing to undo; typing enables Undo at the next refresh.
    Frame f;
    platform::EditorControl rt;
    UpdateEditButtons(f.controls().toolbarButton, AbilitiesOf(&rt));
    QVERIFY(!f.button("undo")->isEnabled());
    QVERIFY(!f.button("redo")->isEnabled());
    QVERIFY(!f.button("copy")->isEnabled());
    rt.SetSelectionText("10 rem");
    UpdateEditButtons(f.controls().toolbarButton, AbilitiesOf(&rt));
    QVERIFY(f.button("undo")->isEnabled());
    QVERIFY(f.button("copy")->isEnabled());  // the inserted text is selected
    rt.UndoEdit();
    UpdateUndoRedoButtons(f.controls().toolbarButton, AbilitiesOf(&rt));
    QVERIFY(!f.button("undo")->isEnabled());
    QVERIFY(f.button("redo")->isEnabled());
}

QTEST_MAIN(TestToolbarStates)
#include "tst_toolbar_states.moc"
