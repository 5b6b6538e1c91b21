#pragma once
// The internal browser's view. The engine-backed implementation lives in a library of its own,
// which the program loads only when the first view is asked for: linked in, the engine would
// cost every start an OpenGL context and its libraries, for a window few users open.
#include <QString>
#include <QUrl>
#include <QWidget>
#include <functional>
#include <memory>

namespace platform {

class WebView : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;
    virtual void navigate(const QUrl& url) = 0;
    // Shows text as an HTML page. Scripts in it never run, also when history brings the
    // page back, whatever setJavaScriptEnabled says.
    virtual void showText(const QString& html) = 0;
    virtual void stop() = 0;
    virtual void refresh() = 0;
    virtual void back() = 0;
    virtual void forward() = 0;
    // Scripts on pages reached by address (on by default).
    virtual void setJavaScriptEnabled(bool enabled) = 0;
    virtual QUrl url() const = 0;
signals:
    void statusTextChanged(const QString& text);
    void titleChanged(const QString& title);
    void loadFinished(bool ok);
};

using WebViewFactory = std::function<WebView*(QWidget* parent)>;
// Null until set; tests set their own.
void setWebViewFactory(WebViewFactory factory);
// A new view, or nullptr when no factory is set or the engine is missing.
WebView* createWebView(QWidget* parent);

// From now on views come from the browser-engine library at path, loaded at the first
// createWebView(). When it cannot be loaded, createWebView() gives nullptr and the reason is
// logged (category "quenvo.web").
void useWebViewLibrary(const QString& path);

} // namespace platform
