/*
 * Keeps one instance of each outside-world service in a function-local static, handing out
 * references through the accessors and letting tests swap them through the setters. A Slot builds
 * its object from its factory on the first get while empty, so set(nullptr) makes the next get
 * build a fresh Qt one. The first call to services() registers a post routine that empties every
 * slot when the application object is torn down.
 */
#include "platform/Platform.h"

#include "platform/Clipboard.h"
#include "platform/Clock.h"
#include "platform/FtpSession.h"
#include "platform/FileDialogs.h"
#include "platform/PrintDialogs.h"
#include "platform/Prompter.h"
#include "platform/RegistryStore.h"
#include "platform/Shell.h"

#include <QCoreApplication>

namespace platform {
namespace {

// One installed service: created lazily from its Qt factory, replaceable by a test.
template <class T> struct Slot {
    std::unique_ptr<T> (*factory)();
    std::unique_ptr<T> current;

    T& get()
    {
        // Empty at start, after set(nullptr) and after releaseAll: each case runs the factory
        // again.
        if (!current)
            current = factory();
        return *current;
    }
    // The object replaced is destroyed here, so references an earlier get returned must not be
    // used after a set.
    void set(std::unique_ptr<T> replacement) { current = std::move(replacement); }
};

struct Services {
    Slot<Prompter> prompter{&createQtPrompter, {}};
    Slot<Clipboard> clipboard{&createQtClipboard, {}};
    Slot<FileDialogs> fileDialogs{&createQtFileDialogs, {}};
    Slot<PrintDialogs> printDialogs{&createQtPrintDialogs, {}};
    Slot<Shell> shell{&createQtShell, {}};
    Slot<Clock> clock{&createQtClock, {}};
    Slot<RegistryStore> registry{&createQtRegistryStore, {}};
    Slot<FtpSession> ftp{&createCurlFtpSession, {}};

    // After this, a later accessor call builds a new service again through its factory.
    void releaseAll()
    {
        prompter.set(nullptr);
        clipboard.set(nullptr);
        fileDialogs.set(nullptr);
        printDialogs.set(nullptr);
        shell.set(nullptr);
        clock.set(nullptr);
        registry.set(nullptr);
        ftp.set(nullptr);
    }
};

// The Qt services hold widgets and printers that must go before the application object does,
// not at static destruction after it.
void releaseServicesAtExit();

Services& services()
{
    static Services s;
    // The lambda runs once, with the first call to services(), so the post routine is added only
    // once.
    static const bool registered = [] {
        qAddPostRoutine(&releaseServicesAtExit);
        return true;
    }();
    Q_UNUSED(registered);
    return s;
}

void releaseServicesAtExit() { services().releaseAll(); }

} // namespace

QString applicationTitle() { return QStringLiteral("Quenvo"); }

Prompter& prompter() { return services().prompter.get(); }
Clipboard& clipboard() { return services().clipboard.get(); }
FileDialogs& fileDialogs() { return services().fileDialogs.get(); }
PrintDialogs& printDialogs() { return services().printDialogs.get(); }
Shell& shell() { return services().shell.get(); }
Clock& clock() { return services().clock.get(); }
RegistryStore& registry() { return services().registry.get(); }
FtpSession& ftp() { return services().ftp.get(); }

void setPrompter(std::unique_ptr<Prompter> p) { services().prompter.set(std::move(p)); }
void setClipboard(std::unique_ptr<Clipboard> p) { services().clipboard.set(std::move(p)); }
void setFileDialogs(std::unique_ptr<FileDialogs> p) { services().fileDialogs.set(std::move(p)); }
void setPrintDialogs(std::unique_ptr<PrintDialogs> p) { services().printDialogs.set(std::move(p)); }
void setShell(std::unique_ptr<Shell> p) { services().shell.set(std::move(p)); }
void setClock(std::unique_ptr<Clock> p) { services().clock.set(std::move(p)); }
void setRegistry(std::unique_ptr<RegistryStore> p) { services().registry.set(std::move(p)); }
void setFtp(std::unique_ptr<FtpSession> p) { services().ftp.set(std::move(p)); }

} // namespace platform
