#pragma once
#include <memory>
// Message boxes and the input box. Every question the program asks the user goes through here,
// so tests can answer from a script instead of blocking on a modal dialog.
#include <QString>

class QWidget;

namespace platform {

enum class MsgIcon { None, Critical, Question, Exclamation, Information };
enum class MsgButtons { Ok, OkCancel, AbortRetryIgnore, YesNoCancel, YesNo, RetryCancel };
// Values match the classic message-box answer numbers, which callers compare against.
enum class MsgAnswer { Ok = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7 };

class Prompter {
public:
    virtual ~Prompter() = default;
    // Modal message box; text is always shown as plain text. An empty title means the program's name.
    virtual MsgAnswer message(const QString& text, MsgButtons buttons, MsgIcon icon,
                              const QString& title) = 0;
    // The modal input box (frmInput). Returns the typed text on OK and "" on Cancel or close.
    // selStart: caret position in the default text, 0 leaves it where the box puts it.
    virtual QString input(const QString& prompt, const QString& title, const QString& defaultText,
                          int selStart, const QString& iconPath) = 0;
};

// The Qt-backed implementation the program uses.
std::unique_ptr<Prompter> createQtPrompter();

// The window a message or input box belongs to: the active window, or, while none is active
// (just after another dialog closed), the program's main window, so the box never lands in the
// middle of the screen on its own. nullptr when no window is shown.
QWidget* dialogOwner();

} // namespace platform
