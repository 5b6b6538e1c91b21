#pragma once
#include <memory>
// The system clipboard, plain text only.
#include <QString>

namespace platform {

class Clipboard {
public:
    virtual ~Clipboard() = default;
    virtual void clear() = 0;
    virtual void setText(const QString& text) = 0;
    virtual QString text() const = 0;
    // Whether the clipboard offers text, asked without fetching it.
    virtual bool hasText() const { return !text().isEmpty(); }
};

// The Qt-backed implementation the program uses.
std::unique_ptr<Clipboard> createQtClipboard();

} // namespace platform
