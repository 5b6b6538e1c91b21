#include <QApplication>
#include <QDir>
#include <clocale>

#include "app/StandardToolbar.h"
#include "app/frmMain.h"
#include "platform/FontConfigWarmUp.h"
#include "platform/ProcessSetUp.h"
#include "platform/StartupReport.h"
#include "platform/WebView.h"

namespace {

// The program from its application object to the end of its event loop. The settings store
// writes what is still queued as the application object goes.
int run(int argc, char* argv[])
{
    // Window placement needs X11; Wayland ignores it.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "xcb");
    // The locale the application object sets as it starts, set before fontconfig's thread
    // starts: from here to fonts.finish() nothing may change the environment or the locale.
    std::setlocale(LC_ALL, "");
    platform::FontConfigWarmUp fonts;
    QApplication app(argc, argv);
#ifdef QUENVO_WEB_LIBRARY_NAME
    // The browser engine waits beside the program until a browser window is first shown.
    platform::useWebViewLibrary(QDir(QCoreApplication::applicationDirPath())
                                    .filePath(QStringLiteral(QUENVO_WEB_LIBRARY_NAME)));
#endif
    app.setApplicationName("Quenvo");
    app.setWindowIcon(StandardToolbar::Picture(QStringLiteral(":/icons/quenvo.png")));
    fonts.finish();
    auto* main = new frmMain;
    main->setAttribute(Qt::WA_DeleteOnClose);
    // The arguments the application object left (it takes out its own), as their bytes.
    main->SetCommandLine(frmMain::CommandLineFromArguments(argc, argv));
    main->Form_Load();
    main->show();
    platform::reportFirstShowIfAsked(main);
    platform::listenForEndSignals([] {
        if (frmMain* frame = frmMain::instance())
            frame->EndWithoutAsking();
        else
            QCoreApplication::quit();
    });
    return app.exec();
}

} // namespace

int main(int argc, char* argv[])
{
    platform::setUpProcess();
    const int status = run(argc, argv);
    platform::endAsSignalled();
    return status;
}
