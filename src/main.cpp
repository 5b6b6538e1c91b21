#include <QApplication>
#include <QIcon>

#include "app/frmMain.h"

int main(int argc, char* argv[])
{
    // Window placement needs X11; Wayland ignores it.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    app.setApplicationName("Quenvo");
    app.setWindowIcon(QIcon(QStringLiteral(":/icons/quenvo.png")));
    auto* main = new frmMain;
    main->setAttribute(Qt::WA_DeleteOnClose);
    main->Form_Load();
    main->show();
    return app.exec();
}
