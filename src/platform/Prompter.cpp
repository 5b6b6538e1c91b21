/*
 * Shows the program's questions as Qt dialogs: message boxes built from the requested icon and
 * button set, and the input box. Each box belongs to the window dialogOwner picks and runs
 * modally. message maps the clicked standard button back to the answer paired with it in
 * buttonSet.
 */
#include "platform/Prompter.h"

#include "platform/frmInput.h"
#include "platform/Platform.h"

#include <QApplication>
#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>
#include <utility>
#include <vector>

namespace platform {
namespace {

QMessageBox::Icon qtIcon(MsgIcon icon)
{
    switch (icon) {
    case MsgIcon::Critical: return QMessageBox::Critical;
    case MsgIcon::Question: return QMessageBox::Question;
    case MsgIcon::Exclamation: return QMessageBox::Warning;
    case MsgIcon::Information: return QMessageBox::Information;
    case MsgIcon::None: break;
    }
    // MsgIcon::None, and any value outside the enum, get no icon.
    return QMessageBox::NoIcon;
}

// The buttons of each set in the order they are shown; the first is the default.
std::vector<std::pair<QMessageBox::StandardButton, MsgAnswer>> buttonSet(MsgButtons buttons)
{
    switch (buttons) {
    case MsgButtons::Ok:
        return {{QMessageBox::Ok, MsgAnswer::Ok}};
    case MsgButtons::OkCancel:
        return {{QMessageBox::Ok, MsgAnswer::Ok}, {QMessageBox::Cancel, MsgAnswer::Cancel}};
    case MsgButtons::AbortRetryIgnore:
        return {{QMessageBox::Abort, MsgAnswer::Abort}, {QMessageBox::Retry, MsgAnswer::Retry},
                {QMessageBox::Ignore, MsgAnswer::Ignore}};
    case MsgButtons::YesNoCancel:
        return {{QMessageBox::Yes, MsgAnswer::Yes}, {QMessageBox::No, MsgAnswer::No},
                {QMessageBox::Cancel, MsgAnswer::Cancel}};
    case MsgButtons::YesNo:
        return {{QMessageBox::Yes, MsgAnswer::Yes}, {QMessageBox::No, MsgAnswer::No}};
    case MsgButtons::RetryCancel:
        return {{QMessageBox::Retry, MsgAnswer::Retry}, {QMessageBox::Cancel, MsgAnswer::Cancel}};
    }
    // A value outside the enum falls back to a lone OK button.
    return {{QMessageBox::Ok, MsgAnswer::Ok}};
}

class QtPrompter : public Prompter {
public:
    MsgAnswer message(const QString& text, MsgButtons buttons, MsgIcon icon,
                      const QString& title) override
    {
        QMessageBox box(dialogOwner());
        box.setTextFormat(Qt::PlainText);
        box.setText(text);
        box.setIcon(qtIcon(icon));
        box.setWindowTitle(title.isEmpty() ? applicationTitle() : title);
        const auto set = buttonSet(buttons);
        QMessageBox::StandardButtons standard;
        for (const auto& [button, answer] : set)
            standard |= button;
        box.setStandardButtons(standard);
        // The set's first button is the default, so Enter gives Ok on OkCancel and Yes on
        // YesNoCancel.
        box.setDefaultButton(set.front().first);
        box.exec();
        // Maps the clicked Qt button back to its pair; a click that matches no pair falls through
        // to the loops below.
        const auto clicked = box.standardButton(box.clickedButton());
        for (const auto& [button, answer] : set) {
            if (button == clicked)
                return answer;
        }
        // Closed without a button: the box's cancelling answer, as Escape would give.
        for (const auto& [button, answer] : set) {
            if (answer == MsgAnswer::Cancel)
                return answer;
        }
        // Sets without Cancel answer with their last button: No for YesNo, Ignore for
        // AbortRetryIgnore.
        return set.back().second;
    }

    QString input(const QString& prompt, const QString& title, const QString& defaultText,
                  int selStart, const QString& iconPath) override
    {
        frmInput box(dialogOwner());
        // The box lives on the stack, so it is destroyed once ask returns.
        return box.ask(prompt, title, defaultText, selStart, iconPath);
    }
};

} // namespace

std::unique_ptr<Prompter> createQtPrompter() { return std::make_unique<QtPrompter>(); }

QWidget* dialogOwner()
{
    // The active window is chosen even when it is a dialog rather than the main window.
    if (QWidget* active = QApplication::activeWindow())
        return active;
    QWidget* shown = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        // Hidden windows, popups and tooltips are passed over; a visible main window is returned
        // at once, otherwise the first other visible window found.
        if (!w->isVisible() || w->windowType() == Qt::Popup || w->windowType() == Qt::ToolTip)
            continue;
        if (qobject_cast<QMainWindow*>(w))
            return w;
        if (!shown)
            shown = w;
    }
    return shown;
}

} // namespace platform
