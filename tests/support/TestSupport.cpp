/*
 * Helpers for tests that must run in a separate process or under resource limits. rerunInChild()
 * copies the test program to a temporary folder that any user can enter, runs only the current
 * function and data row there under a marker variable, and judges the child by its exit and its
 * merged output. Inside the child the marker makes it return false, so the test body runs there,
 * while the parent gets true and should return at once. AddressSpaceLimit and FileSizeLimit lower
 * a soft limit for their lifetime and restore the earlier value when destroyed.
 */
#include "support/TestSupport.h"

#include "platform/ProcessStatus.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <cstring>
#include <grp.h>
#include <pwd.h>
#include <sys/resource.h>
#include <unistd.h>

namespace TestSupport {

void doubleClick(QWidget* widget, QPoint pos, Qt::MouseButton button)
{
    // (-1, -1) marks "no point given" and becomes the widget's centre.
    if (pos == QPoint(-1, -1))
        pos = widget->rect().center();
    QTest::mousePress(widget, button, Qt::NoModifier, pos);
    QTest::mouseRelease(widget, button, Qt::NoModifier, pos);
    QTest::mouseDClick(widget, button, Qt::NoModifier, pos);
    QTest::mouseRelease(widget, button, Qt::NoModifier, pos);
}

namespace {

constexpr char childMark[] = "QUENVO_TEST_RERUN_CHILD";

// QProcess gives the number of the signal that ended a child as its exit code.
QByteArray signalName(int number)
{
    // sigabbrev_np (glibc) returns the name without "SIG", or null for an unknown number, so 9
    // gives "SIGKILL" and an unknown number gives "signal N".
    const char* abbreviation = ::sigabbrev_np(number);
    return abbreviation ? "SIG" + QByteArray(abbreviation) : "signal " + QByteArray::number(number);
}

} // namespace

bool inRerunChild()
{
    // Only rerunInChild() sets the marker, in its child's environment.
    return qEnvironmentVariableIsSet(childMark);
}

void resetSignalsInChild()
{
    // A fork keeps the signal mask and any ignored signals across exec, for example SIGXFSZ
    // ignored by a live FileSizeLimit. The child therefore starts with nothing blocked and default
    // dispositions. SIGKILL and SIGSTOP are skipped because they cannot be changed.
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    for (int s = 1; s < NSIG; ++s)
        if (s != SIGKILL && s != SIGSTOP)
            ::signal(s, SIG_DFL);
}

bool rerunInChild(const ChildRun& run)
{
    if (inRerunChild())
        return false;
    // Privileges are dropped only for a root parent; otherwise the child runs as the current user.
    const bool dropRoot = run.unprivileged && ::geteuid() == 0;
    const passwd* nobody = ::getpwnam("nobody");
    // Fixed ids are used when the system has no "nobody" entry.
    const uid_t uid = nobody ? nobody->pw_uid : 65534;
    const gid_t gid = nobody ? nobody->pw_gid : 65534;

    // The child runs a copy of this program from a folder every user may enter: the build
    // folder may sit under one only root can (a home folder).
    QTemporaryDir dir;
    // Owner may read, write and run; group and others may read and run. This is applied to both
    // the folder and the copy, so the unprivileged child can reach and run it.
    const QFile::Permissions open = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
        | QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;
    const QString program = dir.filePath(QFileInfo(QCoreApplication::applicationFilePath()).fileName());
    if (!QFile::setPermissions(dir.path(), open) || !QFile::copy(QCoreApplication::applicationFilePath(), program)
        || !QFile::setPermissions(program, open)) {
        // Returns true so the caller stops; the temporary folder and the copy are removed on
        // return.
        QTest::qFail("could not lay out the child's run", __FILE__, __LINE__);
        return true;
    }
    // A single "function:tag" argument makes QTest run only that function and data row in the
    // child.
    QString function = QString::fromLatin1(QTest::currentTestFunction());
    if (const char* tag = QTest::currentDataTag())
        function += QLatin1Char(':') + QString::fromLocal8Bit(tag);

    QProcess child;
    child.setProgram(program);
    child.setArguments({function});
    child.setProcessChannelMode(QProcess::MergedChannels);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(childMark), QStringLiteral("1"));
    // Moves HOME off the parent's home and drops XDG_RUNTIME_DIR, so the unprivileged child does
    // not look in root's folders.
    if (dropRoot) {
        environment.insert(QStringLiteral("HOME"), dir.path());
        environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    }
    for (const auto& [name, value] : run.environment) {
        // An empty value removes the variable, so a variable cannot be passed as set but empty.
        if (value.isEmpty())
            environment.remove(name);
        else
            environment.insert(name, value);
    }
    child.setProcessEnvironment(environment);
    const std::function<void()> beforeExec = run.beforeExec;
    // Runs in the child between fork and exec. beforeExec runs while still privileged, for example
    // to set a limit. The group list and gid go before the uid, because after setuid the gid can
    // no longer change.
    child.setChildProcessModifier([dropRoot, uid, gid, beforeExec] {
        resetSignalsInChild();
        if (beforeExec)
            beforeExec();
        // Should a step fail, the child stays root, skips the test and is caught below.
        if (dropRoot && (::setgroups(0, nullptr) != 0 || ::setgid(gid) != 0 || ::setuid(uid) != 0))
            ::_exit(125);
    });
    child.start();
    const bool finished = child.waitForFinished(run.timeoutMs);
    if (!finished) {
        child.kill();
        child.waitForFinished(5000);
    }
    const QByteArray output = child.readAll();
    // The child must have run the function, not skipped it or missed it.
    const bool ran = output.contains("PASS   : ") && !output.contains("SKIP   : ") && !output.contains("FAIL!");
    // Fails on a timeout, a signal, a nonzero exit, or output without a pass line or with a skip
    // or failure. The message gives the cause and the child's whole output.
    if (!finished || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0 || !ran) {
        const QByteArray how = !finished ? "did not end in time"
            : child.exitStatus() != QProcess::NormalExit ? "was ended by " + signalName(child.exitCode())
                                                         : "exited with " + QByteArray::number(child.exitCode());
        const QByteArray message = "In a child process" + QByteArray(dropRoot ? " as the unprivileged user" : "")
            + ", " + function.toLocal8Bit() + " did not pass (the child " + how + "):\n" + output;
        QTest::qFail(message.constData(), __FILE__, __LINE__);
    }
    // True whether the child passed or failed; its outcome has already been recorded here.
    return true;
}

bool rerunUnprivileged()
{
    // A non-root process is already unprivileged, so the test runs in place.
    if (::geteuid() != 0)
        return false;
    return rerunInChild({.unprivileged = true});
}

bool rerunWithDataLimit(qint64 bytes)
{
#if defined(__SANITIZE_ADDRESS__)
    constexpr bool addressChecker = true;
#elif defined(__has_feature)
    constexpr bool addressChecker = __has_feature(address_sanitizer);
#else
    constexpr bool addressChecker = false;
#endif
    // Checked only in the parent: it skips, so no child is started. In a child, rerunInChild()
    // returns false and the test runs.
    if (addressChecker && !inRerunChild()) {
        QTest::qSkip("the address checker's shadow memory leaves no room for a memory limit", __FILE__, __LINE__);
        return true;
    }
    return rerunInChild({.beforeExec = [bytes] {
        // Soft and hard limits are both set, so the child cannot raise them, and they hold through
        // exec.
        const rlimit limit{rlim_t(bytes), rlim_t(bytes)};
        ::setrlimit(RLIMIT_DATA, &limit);
    }});
}

AddressSpaceLimit::AddressSpaceLimit(qint64 room)
{
    // VmSize from the process status, in KiB, or negative when unreadable. For example, 200000 KiB
    // gives 204800000 bytes, and a room of 67108864 makes the limit 271908864.
    const qint64 mappedKib = platform::processStatusKibibytes("VmSize");
    const qint64 mapped = mappedKib < 0 ? -1 : mappedKib * 1024;
    rlimit limit{};
    ::getrlimit(RLIMIT_AS, &limit);
    // Only the soft limit is changed, so the destructor can raise it back up to the unchanged hard
    // limit.
    m_old = limit.rlim_cur;
    if (mapped < 0) {
        QTest::qFail("could not read the address space", __FILE__, __LINE__);
        return;
    }
    limit.rlim_cur = rlim_t(mapped + room);
    if (::setrlimit(RLIMIT_AS, &limit) != 0)
        QTest::qFail("could not limit the address space", __FILE__, __LINE__);
}

AddressSpaceLimit::~AddressSpaceLimit()
{
    rlimit limit{};
    ::getrlimit(RLIMIT_AS, &limit);
    limit.rlim_cur = rlim_t(m_old);
    ::setrlimit(RLIMIT_AS, &limit);
}

FileSizeLimit::FileSizeLimit(qint64 bytes)
{
    rlimit limit{};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    m_old = qint64(limit.rlim_cur);
    // With SIGXFSZ ignored, a write past the limit fails with EFBIG instead of ending the process.
    // The earlier handler is kept for the destructor.
    m_oldSignal = std::signal(SIGXFSZ, SIG_IGN);
    limit.rlim_cur = rlim_t(bytes);
    ::setrlimit(RLIMIT_FSIZE, &limit);
}

FileSizeLimit::~FileSizeLimit()
{
    rlimit limit{};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = rlim_t(m_old);
    ::setrlimit(RLIMIT_FSIZE, &limit);
    // The limit is restored before the signal, so SIGXFSZ is back to its old handling only once
    // the old limit holds.
    std::signal(SIGXFSZ, m_oldSignal);
}

} // namespace TestSupport
