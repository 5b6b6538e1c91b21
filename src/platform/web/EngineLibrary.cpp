// The browser-engine library's entry, which the program resolves when it loads the library at
// its first browser view. The view's base class comes from the program itself
// (HostSymbols.list), so both sides share one class.
#include <QQuickWindow>

#include "platform/web/WebEngineView.h"

extern "C" Q_DECL_EXPORT platform::WebView* quenvo_create_web_view(QWidget* parent)
{
    // The engine renders through OpenGL; linked in, it would have asked for it before the
    // application started.
    static const bool graphicsChosen = [] {
        QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
        return true;
    }();
    Q_UNUSED(graphicsChosen)
    return new platform::web::WebEngineView(parent);
}
