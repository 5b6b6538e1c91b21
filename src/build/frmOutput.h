#pragma once
// The Debug Output panel, docked under the key "frmOutput" and hidden after start-up: a
// read-only box with the console output of a compile, a pop-up menu to copy or clear it, and
// a Stop button while a compiler runs.
#include <QWidget>

#include "platform/Shell.h"

class QMenu;
class QPlainTextEdit;
class QPushButton;
namespace LongText {
class Box;
}

class frmOutput : public QWidget {
    Q_OBJECT
public:
    explicit frmOutput(QWidget* parent = nullptr);
    // A compiler still running when the panel goes is stopped.
    ~frmOutput() override;

    QPlainTextEdit* txtOut() const;
    QMenu* MEdit() const { return m_MEdit; }
    QPushButton* cmdStop() const { return m_cmdStop; }

    // The whole text of the box, line ends as line feeds.
    QString Text() const;
    // Replaces the whole text (any line ends) and puts the caret at its end.
    void SetText(const QString& text);

    // Runs request with its output collected: the box says "Compilation in progress..." and
    // the Stop button is offered while the program runs; the window keeps handling events.
    // Then the box holds what the program wrote (of an output longer than the program keeps,
    // the most recent part, led by a line saying how much went before), the caret at its end,
    // followed by a note when the user stopped it; a long output goes in while the window
    // keeps answering.
    platform::CaptureResult RunCaptured(const platform::CaptureRequest& request);
    bool IsRunning() const { return m_running != nullptr; }

    QSize sizeHint() const override;

public slots:
    void MCopy_Click();
    void MClear_Click();
    // Stops the running program; nothing when none runs.
    void cmdStop_Click();

private:
    void txtOut_MouseDown(const QPoint& pos);

    LongText::Box* m_txtOut = nullptr;
    QMenu* m_MEdit = nullptr;
    QPushButton* m_cmdStop = nullptr;
    QWidget* m_stopBar = nullptr;
    platform::CaptureControl* m_running = nullptr;
};
