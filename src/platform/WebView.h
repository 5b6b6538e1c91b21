#pragma once
// The internal browser's view. The engine-backed implementation lives in its own target,
// so only the program and the browser tests load the browser engine.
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
// Set by the program when the browser engine is linked; null in tests that do not need it.
void setWebViewFactory(WebViewFactory factory);
WebView* createWebView(QWidget* parent);

} // namespace platform
