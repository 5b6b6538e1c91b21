#include "platform/WebView.h"

#include <QFileInfo>
#include <QLibrary>
#include <QLoggingCategory>
#include <QOpenGLContext>

// Qt's one context that all others may share with (exported by Qt GUI; no public setter).
Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext* context);
Q_GUI_EXPORT QOpenGLContext* qt_gl_global_share_context();

namespace platform {
namespace {

Q_LOGGING_CATEGORY(lcWeb, "quenvo.web")

// The library's one entry: a new engine view in parent.
using CreateView = WebView* (*)(QWidget* parent);
const char* const kCreateViewEntry = "quenvo_create_web_view";

WebViewFactory& factory()
{
    static WebViewFactory f;
    return f;
}

// The engine draws its pages in OpenGL contexts shared with Qt's global share context, and
// looks for that context as the library loads. The application makes it at start only when
// asked before it exists, which would spend a GL driver's start on every run; made here, it
// costs only the first browser. It lives as long as the process: the engine's contexts
// share with it until the end.
void provideShareContext()
{
    if (qt_gl_global_share_context())
        return;
    auto* context = new QOpenGLContext;
    context->setFormat(QSurfaceFormat::defaultFormat());
    // As at the application's start: set even when no GL is to be had (the offscreen
    // platform), where the engine then draws without it.
    if (!context->create())
        qCWarning(lcWeb) << "No OpenGL context for the browser engine to share";
    qt_gl_set_global_share_context(context);
}

CreateView loadLibrary(const QString& path)
{
    if (!QFileInfo(path).isFile()) {
        qCWarning(lcWeb) << "The browser engine is missing:" << path;
        return nullptr;
    }
    provideShareContext();
    QLibrary library(path);
    // A symbol the program does not lend the library fails the load here, not a later call.
    library.setLoadHints(QLibrary::ResolveAllSymbolsHint);
    auto create = reinterpret_cast<CreateView>(library.resolve(kCreateViewEntry));
    if (!create)
        qCWarning(lcWeb) << "The browser engine could not be loaded:" << library.errorString();
    return create;
}

} // namespace

void setWebViewFactory(WebViewFactory f) { factory() = std::move(f); }

WebView* createWebView(QWidget* parent) { return factory() ? factory()(parent) : nullptr; }

void useWebViewLibrary(const QString& path)
{
    setWebViewFactory([path, loaded = false, create = CreateView()](QWidget* parent) mutable -> WebView* {
        if (!loaded) {
            create = loadLibrary(path);
            loaded = true;
        }
        return create ? create(parent) : nullptr;
    });
}

} // namespace platform

// The meta-object code compiled with its class, so a program links only the classes it uses.
#include "moc_WebView.cpp"
