#pragma once
// The internal browser's view over Qt WebEngine. Pages shown from text (a document's text)
// never run scripts, also when the history brings them back: the script switch is set for
// every page the view goes to, before it loads.
#include <QString>
#include <QTemporaryDir>
#include <QUrl>
#include <memory>

#include "platform/WebView.h"

class QWebEngineView;

namespace platform::web {

class WebEngineView : public WebView {
    Q_OBJECT
public:
    explicit WebEngineView(QWidget* parent = nullptr);
    ~WebEngineView() override;

    void navigate(const QUrl& url) override;
    void showText(const QString& html) override;
    void stop() override;
    void refresh() override;
    void back() override;
    void forward() override;
    void setJavaScriptEnabled(bool enabled) override;
    QUrl url() const override;

    // The engine's own view (tests read its page and history).
    QWebEngineView* engine() const { return m_view; }
    // Whether a page at url may run scripts.
    bool ScriptsAllowedFor(const QUrl& url) const;

private:
    class Page;
    // Where a text page that does not fit in an address is written.
    QUrl WriteTextPage(const QByteArray& utf8);
    void ReportLoadStatus(const QString& text);

    QWebEngineView* m_view = nullptr;
    bool m_scripts = true;
    QString m_loadStatus;
    std::unique_ptr<QTemporaryDir> m_textPages;
    int m_textPageCount = 0;
};

} // namespace platform::web
