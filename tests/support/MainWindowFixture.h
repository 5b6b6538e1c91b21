#pragma once
// A main window on fake platform services, for the tests of the frame and its documents.
//
//     MainWindowFixture f;            // fakes, empty tables, a frame that has not loaded yet
//     f.load("\"/tmp/a b.bas\"");     // runs the main window's load with that command line
//     frmDoc* doc = f.doc(1);
#include <QByteArray>
#include <QList>
#include <QString>
#include <memory>

#include "support/FakePlatform.h"

class frmMain;
class frmDoc;

class MainWindowFixture {
public:
    MainWindowFixture();
    ~MainWindowFixture();

    // Runs the main window's load as the program would with this command line.
    void load(const QString& commandLine = QString());
    // Runs it as the program does when started with these arguments after its name, given as
    // the system hands them over: bytes, which need not be UTF-8.
    void loadWithArguments(const QList<QByteArray>& arguments);
    // Loads with no document open (a command line of one double quote).
    void loadEmpty() { load("\""); }

    frmMain& frame() { return *m_frame; }
    ScopedFakePlatform& fake() { return *m_fake; }
    // The open document of a slot, nullptr when the slot is free or missing.
    frmDoc* doc(int slot) const;
    // Writes a file in the scratch folder and returns its path.
    QString writeFile(const QString& name, const QByteArray& contents) const;
    // Gives a document an edit the way typing does.
    static void edit(frmDoc* doc, const QString& text);
    // Lets posted events (deferred deletions of closed windows) run.
    static void settle();

private:
    void loadWith(const QByteArray& commandLine);

    std::unique_ptr<ScopedFakePlatform> m_fake;
    std::unique_ptr<frmMain> m_frame;
};
