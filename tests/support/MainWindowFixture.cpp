#include "support/MainWindowFixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTest>
#include <vector>

#include "app/frmDoc.h"
#include "app/frmMain.h"
#include "app/ProgramState.h"
#include "app/modApp.h"
#include "platform/editor/EditorProbe.h"

MainWindowFixture::MainWindowFixture() : m_fake(std::make_unique<ScopedFakePlatform>())
{
    // The program folder as the build lays it out.
    for (const char* folder : {"lang", "temp", "macros", "templates", "plugin", "snippets"})
        QDir(m_fake->programFolder()).mkpath(folder);
    // The program state is as a fresh start has it: every fixture (and every test that changes
    // it without one) puts it back when done. What a test installed before this (a scripted
    // dialog, say) stays in place for the frame.
    m_frame = std::make_unique<frmMain>();
    frmMain::SetEndProgram([] {});
}

MainWindowFixture::~MainWindowFixture()
{
    m_frame.reset();
    settle();
    ProgramState::Reset();
}

void MainWindowFixture::load(const QString& commandLine)
{
    loadWith(QFile::encodeName(commandLine));
}

void MainWindowFixture::loadWithArguments(const QList<QByteArray>& arguments)
{
    std::vector<const char*> argv = {"quenvo"};
    for (const QByteArray& argument : arguments)
        argv.push_back(argument.constData());
    loadWith(frmMain::CommandLineFromArguments(int(argv.size()), argv.data()));
}

void MainWindowFixture::loadWith(const QByteArray& commandLine)
{
    m_frame->SetCommandLine(commandLine);
    m_frame->Form_Load();
    m_frame->show();
    settle();
}

frmDoc* MainWindowFixture::doc(int slot) const
{
    return modApp::DocumentAt(slot);
}

QString MainWindowFixture::writeFile(const QString& name, const QByteArray& contents) const
{
    const QString path = QDir(m_fake->scratchFolder()).filePath(name);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(contents);
    return path;
}

void MainWindowFixture::edit(frmDoc* doc, const QString& text)
{
    doc->rt->setFocus();
    QTest::keyClicks(platform::editorprobe::keyTarget(*doc->rt), text);
}

void MainWindowFixture::settle()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}
