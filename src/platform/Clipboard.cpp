#include "platform/Clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

namespace platform {
namespace {
class QtClipboard : public Clipboard {
public:
    void clear() override { QGuiApplication::clipboard()->clear(); }
    void setText(const QString& text) override { QGuiApplication::clipboard()->setText(text); }
    QString text() const override { return QGuiApplication::clipboard()->text(); }
};
} // namespace

std::unique_ptr<Clipboard> createQtClipboard() { return std::make_unique<QtClipboard>(); }

} // namespace platform
