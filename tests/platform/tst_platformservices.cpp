// The service accessors, the program folder and the shared fakes other tests rely on.
#include "platform/Clipboard.h"
#include "platform/Platform.h"
#include "platform/ProgramFolder.h"
#include "platform/WebView.h"
#include "support/FakePlatform.h"
#include "support/TestSupport.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMimeData>
#include <QFileInfo>
#include <QMouseEvent>
#include <QPainter>
#include <QPrinter>
#include <QTest>

using namespace platform;

// Each slot checks one platform service through its free accessor, mostly with a
// ScopedFakePlatform installed, so the accessor hands back the fake's object and the test can
// script answers and then read the calls the fake recorded.
class tst_PlatformServices : public QObject {
    Q_OBJECT
private slots:
    void fixtureInstallsAndRestores()
    {
        // The real folder is read before any fake exists, so the check after the inner scope can
        // prove the fixture put it back.
        const QString realFolder = programFolder();
        QCOMPARE(realFolder, QCoreApplication::applicationDirPath());
        {
            ScopedFakePlatform fake;
            // Addresses are compared, so each accessor must return the fake's very object, not one
            // that merely behaves alike.
            QCOMPARE(&prompter(), &fake.prompter());
            QCOMPARE(&clipboard(), &fake.clipboard());
            QCOMPARE(&fileDialogs(), &fake.fileDialogs());
            QCOMPARE(&printDialogs(), &fake.printDialogs());
            QCOMPARE(&platform::clock(), &fake.clock());
            QCOMPARE(&shell(), &fake.shell());
            QCOMPARE(&registry(), &fake.registry());
            QCOMPARE(programFolder(), fake.programFolder());
            QVERIFY(QFileInfo(programFolder()).isDir());
            // programPath joins the relative path to the program folder with a single slash, here
            // folder + "/lang/x.lng".
            QCOMPARE(programPath("lang/x.lng"), fake.programFolder() + "/lang/x.lng");
        }
        // With the fixture destroyed the accessors resolve to the real services again; the
        // dynamic_cast shows the clipboard is no longer a FakeClipboard.
        QCOMPARE(programFolder(), realFolder);
        QVERIFY(!dynamic_cast<FakeClipboard*>(&clipboard()));
        // The Qt clipboard is back and works.
        clipboard().setText(QStringLiteral("through Qt"));
        QCOMPARE(clipboard().text(), QStringLiteral("through Qt"));
    }

    // Whether the clipboard offers text is kept between questions: a change made by another
    // program is seen all the same.
    void qtClipboardFollowsChangesMadeElsewhere()
    {
        Clipboard& qt = clipboard();
        QVERIFY(!dynamic_cast<FakeClipboard*>(&qt));
        // Changes go straight to QGuiApplication's clipboard, past the wrapper, standing for
        // another program; hasText must follow each one.
        QGuiApplication::clipboard()->setText(QStringLiteral("elsewhere"));
        QVERIFY(qt.hasText());
        // setMimeData takes ownership of the QMimeData, so it is not deleted here.
        auto* image = new QMimeData;
        image->setData(QStringLiteral("image/png"), QByteArray("not text"));
        QGuiApplication::clipboard()->setMimeData(image);
        QVERIFY(!qt.hasText());
        QGuiApplication::clipboard()->setText(QStringLiteral("again"));
        QVERIFY(qt.hasText());
        qt.clear();
        QVERIFY(!qt.hasText());
    }

    void prompterAnswersInOrderAndRecords()
    {
        ScopedFakePlatform fake;
        // Message and input answers share one queue and are used in the order questions are asked,
        // so the second question must be the input box.
        fake.prompter().answer(MsgAnswer::No);
        fake.prompter().answerInput("typed");
        fake.prompter().answer(MsgAnswer::Cancel);
        QCOMPARE(prompter().message("Save?", MsgButtons::YesNoCancel, MsgIcon::Question, "Save"), MsgAnswer::No);
        QCOMPARE(prompter().input("Name", "", "", 0, ""), QStringLiteral("typed"));
        QCOMPARE(prompter().message("Again?", MsgButtons::OkCancel, MsgIcon::None, ""), MsgAnswer::Cancel);
        QCOMPARE(fake.prompter().pendingAnswers(), 0);
        // Only message boxes land in messages, so the input question leaves the count at two.
        QCOMPARE(fake.prompter().messages.size(), 2);
        QCOMPARE(fake.prompter().messages[0].text, QStringLiteral("Save?"));
        QCOMPARE(fake.prompter().messages[0].buttons, MsgButtons::YesNoCancel);
        QCOMPARE(fake.prompter().messages[0].icon, MsgIcon::Question);
        QCOMPARE(fake.prompter().messages[0].title, QStringLiteral("Save"));
    }

    void unscriptedQuestionFailsInsteadOfBlocking()
    {
        ScopedFakePlatform fake;
        // Continue lets the slot run on past the expected failure instead of ending it there.
        QEXPECT_FAIL("", "no answer was scripted", Continue);
        const MsgAnswer answer = prompter().message("Unexpected", MsgButtons::YesNo, MsgIcon::None, "");
        QCOMPARE(answer, MsgAnswer::Cancel);
        fake.prompter().answerInput("text");
        // A message box where an input box was scripted is just as wrong.
        QEXPECT_FAIL("", "the script holds an input answer", Continue);
        prompter().message("Wrong kind", MsgButtons::Ok, MsgIcon::None, "");
        // The message box asked where an input answer was scripted does not use that answer up.
        QCOMPARE(fake.prompter().pendingAnswers(), 1);
    }

    void fileDialogsScripted()
    {
        ScopedFakePlatform fake;
        // std::nullopt scripts a cancelled dialog; answers go out in order whether open or save is
        // called, and each recorded call says whether it was a save.
        fake.fileDialogs().answer(QStringLiteral("/tmp/a.bas"));
        fake.fileDialogs().answer(std::nullopt);
        FileDialogRequest request;
        request.title = QStringLiteral("Open");
        QCOMPARE(fileDialogs().openFile(nullptr, request).value_or(""), QStringLiteral("/tmp/a.bas"));
        QVERIFY(!fileDialogs().saveFile(nullptr, request).has_value());
        QCOMPARE(fake.fileDialogs().calls.size(), 2);
        QVERIFY(!fake.fileDialogs().calls[0].save);
        QVERIFY(fake.fileDialogs().calls[1].save);
    }

    void printerWritesAPdf()
    {
        ScopedFakePlatform fake;
        // The fake print dialog accepts and points printer() at a PDF file; the painter's scope
        // ends before the size check because the page is only written when QPainter ends.
        QVERIFY(printDialogs().print(nullptr, "Print"));
        {
            QPainter painter(&printDialogs().printer());
            painter.drawText(100, 100, QStringLiteral("page"));
        }
        QVERIFY(QFileInfo(fake.pdfPath()).size() > 0);
        // With acceptSetup false the next printerSetup reports a cancel; both counters count calls
        // whatever the answer.
        fake.printDialogs().acceptSetup = false;
        QVERIFY(!printDialogs().printerSetup(nullptr));
        QCOMPARE(fake.printDialogs().printCalls, 1);
        QCOMPARE(fake.printDialogs().setupCalls, 1);
    }

    void clockWaitsWithoutSleeping()
    {
        ScopedFakePlatform fake;
        fake.clock().now = 100;
        QList<double> seenDuringWait;
        // onPause runs after the fake clock has moved on by the wait: 100 + 0.5 gives 100.5, then
        // 100.5 + 2 gives 102.5, with no real sleep.
        fake.clock().onPause = [&](double) { seenDuringWait << platform::clock().secondsSinceMidnight(); };
        platform::clock().pause(0.5);
        platform::clock().pause(2);
        QCOMPARE(fake.clock().waits, QList<double>({0.5, 2}));
        QCOMPARE(platform::clock().secondsSinceMidnight(), 102.5);
        QCOMPARE(seenDuringWait, QList<double>({100.5, 102.5}));
    }

    void webViewOnlyWhenAFactoryIsSet()
    {
        // Every overridden member has an empty body, so only creation and parenting are exercised.
        struct StubView : platform::WebView {
            using WebView::WebView;
            void navigate(const QUrl&) override {}
            void stop() override {}
            void showText(const QString&) override {}
            void refresh() override {}
            void back() override {}
            void forward() override {}
            void setJavaScriptEnabled(bool) override {}
            QUrl url() const override { return {}; }
        };
        QWidget parent;
        // The factory is global state: with none set the result is null, and it is reset to
        // nullptr at the end so later code sees none again.
        QVERIFY(!createWebView(&parent));
        setWebViewFactory([](QWidget* p) { return new StubView(p); });
        WebView* view = createWebView(&parent);
        QVERIFY(view);
        QCOMPARE(view->parentWidget(), &parent);
        setWebViewFactory(nullptr);
        QVERIFY(!createWebView(&parent));
    }

    void doubleClickSendsTheRealSequence()
    {
        // Each handler only appends its event type, so the list shows the exact order of delivery.
        struct Recorder : QWidget {
            QList<QEvent::Type> events;
            void mousePressEvent(QMouseEvent*) override { events << QEvent::MouseButtonPress; }
            void mouseReleaseEvent(QMouseEvent*) override { events << QEvent::MouseButtonRelease; }
            void mouseDoubleClickEvent(QMouseEvent*) override { events << QEvent::MouseButtonDblClick; }
        } cell;
        cell.resize(10, 10);
        TestSupport::doubleClick(&cell);
        // Press, release, double click, release is the order Qt delivers for a real double click,
        // the second press arriving as the double-click event.
        QCOMPARE(cell.events, QList<QEvent::Type>({QEvent::MouseButtonPress, QEvent::MouseButtonRelease,
                                                   QEvent::MouseButtonDblClick, QEvent::MouseButtonRelease}));
    }

    void pathHelpers_data()
    {
        QTest::addColumn<QString>("in");
        QTest::addColumn<QString>("forward");
        // Every backslash turns into a forward slash and nothing else changes; the literal
        // "c:\\bB\\game.bas" is c:\bB\game.bas.
        QTest::newRow("windows path") << "c:\\bB\\game.bas" << "c:/bB/game.bas";
        QTest::newRow("already forward") << "a/b" << "a/b";
        QTest::newRow("mixed") << "a\\b/c" << "a/b/c";
    }
    void pathHelpers()
    {
        QFETCH(QString, in);
        QFETCH(QString, forward);
        QCOMPARE(toForwardSlashes(in), forward);
    }

    void makeAbsoluteAndRegularFiles()
    {
        ScopedFakePlatform fake;
        // makeAbsolute resolves against the current folder, so it is set to the scratch folder;
        // ".." is collapsed and an absolute path passes through unchanged.
        QDir::setCurrent(fake.scratchFolder());
        QCOMPARE(makeAbsolute("sub/../game.bas"), fake.scratchFolder() + "/game.bas");
        QCOMPARE(makeAbsolute("/abs/x"), QStringLiteral("/abs/x"));
        // A folder, a device file and an empty path are all rejected; a relative name passes only
        // once the file exists under the current folder.
        QVERIFY(!isRegularFile(fake.scratchFolder()));
        QVERIFY(!isRegularFile(QStringLiteral("/dev/null")));
        QVERIFY(!isRegularFile(QString()));
        QFile f(fake.scratchFolder() + "/game.bas");
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        QVERIFY(isRegularFile("game.bas"));
    }
};

// QTEST_MAIN creates a GUI application, which the clipboard, widgets and printer need.
QTEST_MAIN(tst_PlatformServices)
#include "tst_platformservices.moc"
