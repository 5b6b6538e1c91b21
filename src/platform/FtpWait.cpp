#include "platform/FtpWait.h"

#include "platform/Platform.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QEventLoop>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <atomic>
#include <thread>

namespace platform {
namespace {

// How long the work runs before the box comes up; most requests are over by then.
constexpr int kQuietMilliseconds = 700;

class WaitBox : public QDialog {
public:
    WaitBox(const QString& waitingFor, std::function<void()> cancel) : m_cancel(std::move(cancel))
    {
        setObjectName(QStringLiteral("FtpWaitBox"));
        setWindowTitle(applicationTitle());
        setWindowModality(Qt::ApplicationModal);
        auto* layout = new QVBoxLayout(this);
        m_label = new QLabel(QStringLiteral("Waiting for %1...").arg(waitingFor), this);
        m_label->setTextFormat(Qt::PlainText);
        layout->addWidget(m_label);
        auto* bar = new QProgressBar(this);
        bar->setRange(0, 0);
        bar->setTextVisible(false);
        layout->addWidget(bar);
        auto* buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, this);
        m_button = buttons->button(QDialogButtonBox::Cancel);
        layout->addWidget(buttons);
        connect(buttons, &QDialogButtonBox::rejected, this, [this] { cancelWork(); });
        setMinimumWidth(320);
    }

    // Closing the box (Esc, the close box) cancels as the button does; the box itself goes
    // only when the work has ended.
    void reject() override { cancelWork(); }

private:
    void cancelWork()
    {
        if (!m_button->isEnabled())
            return;
        m_button->setEnabled(false);
        m_label->setText(QStringLiteral("Cancelling..."));
        if (m_cancel)
            m_cancel();
    }

    std::function<void()> m_cancel;
    QLabel* m_label = nullptr;
    QPushButton* m_button = nullptr;
};

} // namespace

void runBesideEventLoop(const std::function<void()>& work, const FtpWaitHooks& hooks)
{
    if (!QCoreApplication::instance()) {
        work();
        return;
    }
    std::atomic_bool done{false};
    QEventLoop loop;
    std::thread worker([&] {
        work();
        done = true;
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });

    // The ticker also ends the wait, should the worker's own signal arrive between two loops.
    QTimer ticker;
    ticker.setInterval(50);
    QObject::connect(&ticker, &QTimer::timeout, &loop, [&] {
        if (hooks.tick)
            hooks.tick();
        if (done)
            loop.quit();
    });
    ticker.start();

    QTimer quiet;
    quiet.setSingleShot(true);
    QObject::connect(&quiet, &QTimer::timeout, &loop, &QEventLoop::quit);
    quiet.start(kQuietMilliseconds);
    loop.exec(QEventLoop::ExcludeUserInputEvents);

    if (!done) {
        WaitBox box(hooks.waitingFor, hooks.cancel);
        box.show();
        while (!done)
            loop.exec();
        box.hide();
    }
    worker.join();
    if (hooks.tick)
        hooks.tick();
}

} // namespace platform
