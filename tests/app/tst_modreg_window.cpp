// The stored settings through the main window: placement and bars across a restart, the view
// options on new and opened documents, and Editor Options on the documents opened afterwards.
#include <QAction>
#include <QFile>
#include <QMdiArea>
#include <QScreen>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>
#include <functional>

#include "app/DocTabStrip.h"
#include "app/ProgramState.h"
#include "app/StandardToolbar.h"
#include "app/frmDoc.h"
#include "app/frmMain.h"
#include "app/modApp.h"
#include "app/modReg.h"
#include "platform/Platform.h"
#include "platform/RegistryStore.h"
#include "platform/editor/EditorColours.h"
#include "platform/editor/EditorDialogs.h"
#include "support/MainWindowFixture.h"

using namespace platform;

namespace {

// Answers the editor's options dialog by running a change on the options it shows.
class OptionsDialog : public EditorDialogs {
public:
    // Run on the options the dialog shows; when empty, the options are returned as given.
    std::function<void(EditorOptions&)> change;
    // Counts calls to editOptions.
    int shown = 0;
    QList<QWidget*> owners;  // the window each showing of the dialog belonged to
    // Every other dialog answers as if cancelled.
    std::optional<int> askLine(QWidget*, int, int) override { return std::nullopt; }
    std::optional<FindRequest> askFind(QWidget*, const FindRequest&) override { return std::nullopt; }
    std::optional<ReplaceRequest> askReplace(QWidget*, const ReplaceRequest&) override
    {
        return std::nullopt;
    }
    bool editOptions(QWidget* parent, EditorOptions& options) override
    {
        ++shown;
        // The top-level window of the parent is recorded, or null when there is no parent.
        owners.append(parent ? parent->window() : nullptr);
        if (change)
            change(options);
        // Always accepts, so the caller takes whatever change made to the options.
        return true;
    }
    void notFound(QWidget*, const FindRequest&) override {}
};

QByteArray readFile(const QString& path)
{
    QFile file(path);
    // Gives an empty array when the file cannot be opened.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // A failed open fails the test and returns from this helper without writing.
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QString stored(const QString& key, const QString& name)
{
    return registry().value(key, name).value_or(QStringLiteral("<none>"));
}

bool checked(frmMain& frame, const char* item)
{
    return frame.action(item)->isChecked();
}

} // namespace

class tst_modRegWindow : public QObject {
    Q_OBJECT

private slots:
    // Resets ProgramState after each test and data row, so a state one test leaves does not carry
    // into the next.
    void cleanup() { ProgramState::Reset(); }

    void firstRunDefaults()
    {
        MainWindowFixture f;
        f.load();
        frmMain& frame = f.frame();
        // With nothing stored, 132 pixels is the 1980-twip default at 15 twips per pixel; the
        // stored width and height are likewise 10080 and 5640 twips.
        QCOMPARE(frame.geometry(), QRect(132, 132, 672, 376));
        QCOMPARE(frame.windowState(), Qt::WindowNoState);
        QVERIFY(!frame.tBar()->isHidden());
        QVERIFY(!frame.statusBar()->isHidden());
        QVERIFY(checked(frame, "toolbar"));
        QVERIFY(checked(frame, "statusbar2"));
        // Shown and checked by the stored setting, then hidden again by the load.
        QVERIFY(checked(frame, "mnuMacBar"));
        QVERIFY(frame.tbMacro()->isHidden());
        QVERIFY(!checked(frame, "whitespace"));
        QVERIFY(!checked(frame, "hlline"));
        QVERIFY(!modApp::ShowWhitespace);
        QVERIFY(!modApp::HighlightLine);
        // The document opened at load uses the default editor settings: size 8 with numbering on.
        QCOMPARE(f.doc(1)->rt->Font().size, 8);
        QVERIFY(f.doc(1)->rt->NumberingOption());
    }

    void placementAndBarsSurviveARestart_data()
    {
        QTest::addColumn<bool>("maximised");
        QTest::newRow("normal") << false;
        QTest::newRow("maximised") << true;
    }
    void placementAndBarsSurviveARestart()
    {
        QFETCH(bool, maximised);
        const QRect bounds(40, 50, 500, 300);
        QByteArray settings;
        {
            MainWindowFixture f;
            f.load();
            f.frame().setGeometry(bounds);
            if (maximised)
                f.frame().showMaximized();
            // Both bars start on, so each click turns one off.
            f.frame().toolbar_Click();
            f.frame().mnuMacBar_Click();
            // Closing the window writes the placement and bar settings.
            QVERIFY(f.frame().close());
            // The window state is stored as "2" when maximised and "0" when normal.
            QCOMPARE(stored(modReg::kWindowKey, "windowstate"), maximised ? "2" : "0");
            // Pixels are stored as twips, 15 per pixel: 40 becomes 600, 50 becomes 750, 500
            // becomes 7500 and 300 becomes 4500.
            QCOMPARE(stored(modReg::kWindowKey, "left"), QStringLiteral("600"));
            QCOMPARE(stored(modReg::kWindowKey, "top"), QStringLiteral("750"));
            QCOMPARE(stored(modReg::kWindowKey, "width"), QStringLiteral("7500"));
            QCOMPARE(stored(modReg::kWindowKey, "height"), QStringLiteral("4500"));
            QCOMPARE(stored(modReg::kWindowKey, "toolbar"), QStringLiteral("False"));
            QCOMPARE(stored(modReg::kWindowKey, "mactoolbar"), QStringLiteral("False"));
            // The file is captured before this fixture goes away, so the next fixture can start
            // from it.
            settings = readFile(f.fake().registryPath());
        }
        MainWindowFixture f;
        // Written before load so that load reads it.
        writeFile(f.fake().registryPath(), settings);
        f.load();
        frmMain& frame = f.frame();
        QCOMPARE(frame.isMaximized(), maximised);
        // When maximised, the restored bounds are the window's normal geometry.
        QCOMPARE(maximised ? frame.normalGeometry() : frame.geometry(), bounds);
        QVERIFY(frame.tBar()->isHidden());
        QVERIFY(!checked(frame, "toolbar"));
        QVERIFY(!checked(frame, "mnuMacBar"));
        QVERIFY(frame.tbMacro()->isHidden());
    }

    void placementOffEveryScreenMovesToTheDefault()
    {
        MainWindowFixture f;
        // 3000000 twips is 200000 pixels, far off any screen, so the placement falls back to the
        // default.
        modReg::SetRegString(modReg::kWindowKey, "left", "3000000");
        modReg::SetRegString(modReg::kWindowKey, "top", "-3000000");
        f.load();
        QCOMPARE(f.frame().geometry(), QRect(132, 132, 672, 376));
    }

    // A size no screen can show (a damaged or hand-edited file) is cut to the screen's
    // available area, and what is written back at exit is that cut size.
    void absurdStoredSizeFitsTheScreen_data()
    {
        QTest::addColumn<QString>("width");
        QTest::addColumn<QString>("height");
        // 491505 twips is 32767 pixels at 15 twips per pixel.
        QTest::newRow("32767 pixels square") << "491505" << "491505";
        QTest::newRow("1e9 twips") << "1000000000" << "1000000000";
        QTest::newRow("only too wide") << "491505" << "4500";
    }
    void absurdStoredSizeFitsTheScreen()
    {
        QFETCH(QString, width);
        QFETCH(QString, height);
        MainWindowFixture f;
        modReg::SetRegString(modReg::kWindowKey, "width", width);
        modReg::SetRegString(modReg::kWindowKey, "height", height);
        f.load();
        frmMain& frame = f.frame();
        const QRect available = frame.screen()->availableGeometry();
        // The window's own area fits the screen's; its frame is the window manager's.
        QVERIFY2(frame.width() <= available.width() && frame.height() <= available.height(),
                 qPrintable(QStringLiteral("%1x%2").arg(frame.width()).arg(frame.height())));
        QVERIFY(available.intersects(frame.geometry()));
        // In the "only too wide" row the height of 4500 twips fits, so it stays 300 pixels.
        if (height == "4500")
            QCOMPARE(frame.height(), 300);

        QVERIFY(frame.close());
        // The values written back at close are the cut size: at most the available area times 15
        // twips per pixel.
        QVERIFY(stored(modReg::kWindowKey, "width").toDouble() <= available.width() * 15.0);
        QVERIFY(stored(modReg::kWindowKey, "height").toDouble() <= available.height() * 15.0);
    }

    void macroToolbarItemShowsAndHides()
    {
        MainWindowFixture f;
        f.load();
        frmMain& frame = f.frame();
        // Checked from the first run's defaults.
        QVERIFY(checked(frame, "mnuMacBar"));
        frame.mnuMacBar_Click();
        QVERIFY(!checked(frame, "mnuMacBar"));
        QVERIFY(frame.tbMacro()->isHidden());
        frame.mnuMacBar_Click();
        QVERIFY(checked(frame, "mnuMacBar"));
        QVERIFY(!frame.tbMacro()->isHidden());
    }

    void whiteSpacesCarryOverToNewAndOpenedDocuments()
    {
        MainWindowFixture f;
        f.load();
        frmMain& frame = f.frame();
        frame.whitespace_Click();
        QVERIFY(f.doc(1)->rt->WhitespaceVisible());
        // The setting is stored when clicked, before any close.
        QCOMPARE(stored(modReg::kOptionsKey, "whitespace"), QStringLiteral("True"));
        frame.new_Click();
        QVERIFY(f.doc(2)->rt->WhitespaceVisible());
        // An opened file gets the option just like a new document.
        modApp::OpenDocument(f.writeFile("game.bas", "  drawscreen\n"));
        QVERIFY(f.doc(3)->rt->WhitespaceVisible());
        QVERIFY(checked(frame, "whitespace"));

        frame.whitespace_Click();
        QCOMPARE(stored(modReg::kOptionsKey, "whitespace"), QStringLiteral("False"));
        frame.new_Click();
        // Turning the option off also reaches the documents already open, slots 1 to 4.
        for (int slot = 1; slot <= 4; ++slot)
            QVERIFY(!f.doc(slot)->rt->WhitespaceVisible());
    }

    void viewOptionsSurviveARestart()
    {
        QByteArray settings;
        {
            MainWindowFixture f;
            f.load();
            f.frame().whitespace_Click();
            f.frame().hlline_Click();
            QVERIFY(f.frame().close());
            settings = readFile(f.fake().registryPath());
        }
        MainWindowFixture f;
        writeFile(f.fake().registryPath(), settings);
        f.load();
        QVERIFY(checked(f.frame(), "whitespace"));
        QVERIFY(checked(f.frame(), "hlline"));
        QVERIFY(modApp::ShowWhitespace);
        QVERIFY(modApp::HighlightLine);
        QVERIFY(f.doc(1)->rt->WhitespaceVisible());
        // The settings carrier takes the view option too.
        QVERIFY(modApp::SettingsEditor()->rt->WhitespaceVisible());
        QCOMPARE(f.doc(1)->rt->MarkedLine(), 0);
    }

    // The dialog edits the settings carrier; open documents keep what they have, documents
    // opened afterwards (and after a restart) take the new settings.
    void editorOptionsTakeEffectOnDocumentsOpenedAfterwards()
    {
        auto dialog = std::make_unique<OptionsDialog>();
        // The dialog's change sets the size to 14, the comment colour to 255 and numbering off.
        dialog->change = [](EditorOptions& o) {
            o.font.size = 14;
            o.colours[editorcolours::Comment] = 255;
            o.numbering = false;
        };
        // The raw pointer is kept so the test can read the dialog's counters after ownership
        // moves.
        OptionsDialog* shown = dialog.get();
        setEditorDialogs(std::move(dialog));
        QByteArray settings;
        {
            MainWindowFixture f;
            f.load();
            f.frame().editor_Click();
            QCOMPARE(shown->shown, 1);
            // The document already open when the dialog ran keeps size 8 and numbering on.
            QCOMPARE(f.doc(1)->rt->Font().size, 8);
            QVERIFY(f.doc(1)->rt->NumberingOption());
            f.frame().new_Click();
            EditorControl* fresh = f.doc(2)->rt;
            QCOMPARE(fresh->Font().size, 14);
            QCOMPARE(fresh->GetElementColour(editorcolours::Comment), 255);
            QVERIFY(!fresh->NumberingOption());
            modApp::OpenDocument(f.writeFile("game.bas", "  drawscreen\n"));
            QCOMPARE(f.doc(3)->rt->Font().size, 14);
            QVERIFY(f.frame().close());
            settings = readFile(f.fake().registryPath());
        }
        MainWindowFixture f;
        writeFile(f.fake().registryPath(), settings);
        f.load();
        // After the restart even the first document takes the saved options.
        QCOMPARE(f.doc(1)->rt->Font().size, 14);
        QCOMPARE(f.doc(1)->rt->GetElementColour(editorcolours::Comment), 255);
        QCOMPARE(modApp::SettingsEditor()->rt->Font().size, 14);
    }

    // The options dialog belongs to the main window, from the menu and from the toolbar key,
    // while the settings carrier it edits stays out of sight.
    void editorOptionsOpenOverTheMainWindow()
    {
        auto dialog = std::make_unique<OptionsDialog>();
        OptionsDialog* shown = dialog.get();
        setEditorDialogs(std::move(dialog));
        MainWindowFixture f;
        f.load();
        // The dialog is opened twice: once through the menu action and once through the toolbar's
        // "prop" button.
        f.frame().action("editor")->trigger();
        StandardToolbar::ButtonByKey(f.frame().tBar(), "prop")->trigger();
        // Both showings belong to the main window.
        QCOMPARE(shown->owners, (QList<QWidget*>{&f.frame(), &f.frame()}));
        QVERIFY(!modApp::SettingsEditor()->isVisible());
        QVERIFY(!f.frame().mdiArea()->subWindowList().contains(modApp::SettingsEditor()));
        // tb() still reports one.
        QCOMPARE(f.frame().tb()->count(), 1);
    }

    void damagedSettingsFileStartsOnDefaults()
    {
        MainWindowFixture f;
        // A file holding text cut off mid-value, which the store cannot read.
        writeFile(f.fake().registryPath(), QByteArray("{\"Quenvo\\\\window\": [1, 2", 25));
        f.load();
        // A document still opens, with default placement and font.
        QVERIFY(f.doc(1));
        QCOMPARE(f.frame().geometry(), QRect(132, 132, 672, 376));
        QCOMPARE(f.doc(1)->rt->Font().size, 8);
    }
};

QTEST_MAIN(tst_modRegWindow)
#include "tst_modreg_window.moc"
