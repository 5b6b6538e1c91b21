#include <QApplication>
#include <QDir>

#include "app/StandardToolbar.h"
#include "app/frmMain.h"
#include "platform/FontConfigWarmUp.h"
#include "platform/ProcessSetUp.h"
#include "platform/StartupReport.h"
#include "platform/WebView.h"

int main(int argc, char* argv[])
{
    platform::setUpProcess();
    platform::FontConfigWarmUp fonts;
    // Window placement needs X11; Wayland ignores it.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "xcb");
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
    main->Form_Load();
    main->show();
    platform::reportFirstShowIfAsked(main);
    return app.exec();
}
