#include "platform/Clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QObject>
#include <optional>

namespace platform {
namespace {
class QtClipboard : public Clipboard {
public:
    QtClipboard()
    {
        // Asked at every caret move (the Paste button's state), so the answer is kept until the
        // clipboard changes: on X11 each question is a round trip to the program owning it.
        QObject::connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, &m_context,
                         [this] { m_hasText.reset(); });
    }
    void clear() override { QGuiApplication::clipboard()->clear(); }
    void setText(const QString& text) override { QGuiApplication::clipboard()->setText(text); }
    QString text() const override { return QGuiApplication::clipboard()->text(); }
    // The offered formats only: the text itself may be megabytes held by another program.
    bool hasText() const override
    {
        if (!m_hasText) {
            const QMimeData* data = QGuiApplication::clipboard()->mimeData();
            m_hasText = data && data->hasText();
        }
        return *m_hasText;
    }

private:
    QObject m_context;
    mutable std::optional<bool> m_hasText;
};
} // namespace

std::unique_ptr<Clipboard> createQtClipboard() { return std::make_unique<QtClipboard>(); }

} // namespace platform
