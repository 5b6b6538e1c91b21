#include "support/TestSupport.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <grp.h>
#include <pwd.h>
#include <sys/resource.h>
#include <unistd.h>

namespace TestSupport {

void doubleClick(QWidget* widget, QPoint pos, Qt::MouseButton button)
{
    if (pos == QPoint(-1, -1))
        pos = widget->rect().center();
    QTest::mousePress(widget, button, Qt::NoModifier, pos);
    QTest::mouseRelease(widget, button, Qt::NoModifier, pos);
    QTest::mouseDClick(widget, button, Qt::NoModifier, pos);
    QTest::mouseRelease(widget, button, Qt::NoModifier, pos);
}

bool rerunUnprivileged()
{
    if (::geteuid() != 0)
        return false;
    const passwd* nobody = ::getpwnam("nobody");
    const uid_t uid = nobody ? nobody->pw_uid : 65534;
    const gid_t gid = nobody ? nobody->pw_gid : 65534;

    // The child runs a copy of this program from a folder every user may enter: the build
    // folder may sit under one only root can (a home folder).
    QTemporaryDir dir;
    const QFile::Permissions open = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
        | QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;
    const QString program = dir.filePath(QFileInfo(QCoreApplication::applicationFilePath()).fileName());
    if (!QFile::setPermissions(dir.path(), open) || !QFile::copy(QCoreApplication::applicationFilePath(), program)
        || !QFile::setPermissions(program, open)) {
        QTest::qFail("could not lay out the unprivileged run", __FILE__, __LINE__);
        return true;
    }
    QString function = QString::fromLatin1(QTest::currentTestFunction());
    if (const char* tag = QTest::currentDataTag())
        function += QLatin1Char(':') + QString::fromLocal8Bit(tag);

    QProcess child;
    child.setProgram(program);
    child.setArguments({function});
    child.setProcessChannelMode(QProcess::MergedChannels);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), dir.path());
    environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    child.setProcessEnvironment(environment);
    child.setChildProcessModifier([uid, gid] {
        // Should a step fail, the child stays root, skips the test and is caught below.
        if (::setgroups(0, nullptr) != 0 || ::setgid(gid) != 0 || ::setuid(uid) != 0)
            ::_exit(125);
    });
    child.start();
    const bool finished = child.waitForFinished(240000);
    const QByteArray output = child.readAll();
    // The child must have run the function, not skipped it or missed it.
    const bool ran = output.contains("PASS   : ") && !output.contains("SKIP   : ") && !output.contains("FAIL!");
    if (!finished || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0 || !ran) {
        const QByteArray message = "As the unprivileged user, " + function.toLocal8Bit() + " did not pass:\n" + output;
        QTest::qFail(message.constData(), __FILE__, __LINE__);
    }
    return true;
}

FileSizeLimit::FileSizeLimit(qint64 bytes)
{
    rlimit limit{};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    m_old = qint64(limit.rlim_cur);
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
    std::signal(SIGXFSZ, m_oldSignal);
}

} // namespace TestSupport
