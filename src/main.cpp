#include <QApplication>
#include <QIcon>

#include "app/frmMain.h"
#include "platform/StartupReport.h"
#ifdef QUENVO_HAVE_WEBENGINE
#include "platform/web/WebEngineView.h"
#endif

int main(int argc, char* argv[])
{
    // Window placement needs X11; Wayland ignores it.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "xcb");
#ifdef QUENVO_HAVE_WEBENGINE
    platform::web::PrepareEngine();
#endif
    QApplication app(argc, argv);
#ifdef QUENVO_HAVE_WEBENGINE
    platform::web::InstallWebEngineViews();
#endif
    app.setApplicationName("Quenvo");
    app.setWindowIcon(QIcon(QStringLiteral(":/icons/quenvo.png")));
    auto* main = new frmMain;
    main->setAttribute(Qt::WA_DeleteOnClose);
    main->Form_Load();
    main->show();
    platform::reportFirstShowIfAsked(main);
    return app.exec();
}
