#include "platform/WebView.h"

namespace platform {
namespace {
WebViewFactory& factory()
{
    static WebViewFactory f;
    return f;
}
} // namespace

void setWebViewFactory(WebViewFactory f) { factory() = std::move(f); }

WebView* createWebView(QWidget* parent) { return factory() ? factory()(parent) : nullptr; }

} // namespace platform

// The meta-object code compiled with its class, so a program links only the classes it uses.
#include "moc_WebView.cpp"
