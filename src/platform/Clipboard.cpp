#include "platform/Clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace platform {
namespace {
class QtClipboard : public Clipboard {
public:
    void clear() override { QGuiApplication::clipboard()->clear(); }
    void setText(const QString& text) override { QGuiApplication::clipboard()->setText(text); }
    QString text() const override { return QGuiApplication::clipboard()->text(); }
    // The offered formats only: the text itself may be megabytes held by another program.
    bool hasText() const override
    {
        const QMimeData* data = QGuiApplication::clipboard()->mimeData();
        return data && data->hasText();
    }
};
} // namespace

std::unique_ptr<Clipboard> createQtClipboard() { return std::make_unique<QtClipboard>(); }

} // namespace platform
