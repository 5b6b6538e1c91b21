#include "app/modRecent.h"

#include "platform/TextFile.h"

#include <QAction>
#include <QFile>
#include <QPointer>

#include "platform/ProgramFolder.h"
#include "platform/RecordCodec.h"

namespace modApp {

RecentFilesInfo RecentFiles;

namespace {

std::array<QPointer<QAction>, 6> recentMenu;

// A menu caption treats "&" as the mark of an access key; a path must show every character.
QString menuCaption(const QString& path)
{
    QString caption = path;
    caption.replace(QLatin1Char('&'), QLatin1String("&&"));
    return caption;
}

// Items of empty entries are left as they are: nothing is ever hidden again.
void refreshMenu()
{
    for (size_t k = 0; k < recentMenu.size(); ++k) {
        const QString& entry = RecentFiles.entries[k];
        QAction* item = recentMenu[k];
        if (entry.isEmpty() || !item)
            continue;
        item->setText(menuCaption(entry));
        item->setData(entry);
        item->setVisible(true);
    }
}

// Writes bytes over the start of the file and keeps whatever lies after them, so a file that
// once held longer paths keeps its stale tail; readers never look past the record. The whole
// file is replaced at once, so a reader never meets a record half written.
bool writeAtStart(const QString& path, const QByteArray& bytes, QString* error)
{
    QFile file(path);
    if (file.exists() && !platform::isRegularFile(path)) {
        if (error)
            *error = QStringLiteral("Path/File access error");
        return false;
    }
    QByteArray contents;
    if (file.exists()) {
        if (!file.open(QIODevice::ReadOnly)) {
            if (error)
                *error = file.errorString();
            return false;
        }
        contents = file.readAll();
        file.close();
    }
    if (contents.size() < bytes.size())
        contents.resize(bytes.size());
    contents.replace(0, bytes.size(), bytes);
    return platform::writeBytesAtomically(path, contents, error);
}

} // namespace

QString RecentFilesPath()
{
    return platform::programPath(QStringLiteral("temp/recent.rct"));
}

void SetRecentMenu(std::array<QAction*, 6> items)
{
    for (size_t k = 0; k < items.size(); ++k)
        recentMenu[k] = items[k];
}

QByteArray EncodeRecentFiles(const RecentFilesInfo& info)
{
    platform::RecordWriter writer;
    for (const QString& entry : info.entries)
        writer.writeString(entry);
    return writer.bytes();
}

bool AddRecentFile(const QString& path, QString* error)
{
    for (size_t k = RecentFiles.entries.size() - 1; k > 0; --k)
        RecentFiles.entries[k] = RecentFiles.entries[k - 1];
    RecentFiles.entries[0] = path;
    if (!writeAtStart(RecentFilesPath(), EncodeRecentFiles(RecentFiles), error))
        return false;
    refreshMenu();
    return true;
}

bool LoadRecentFiles(QString* error)
{
    QByteArray bytes;
    if (!platform::readRecordFile(RecentFilesPath(), bytes)) {
        if (error)
            *error = QStringLiteral("File not found");
        return false;
    }
    platform::RecordReader reader(bytes);
    RecentFilesInfo read;
    for (QString& entry : read.entries) {
        if (!reader.readString(entry)) {
            if (error)
                *error = QStringLiteral("Input past end of file");
            return false;
        }
    }
    RecentFiles = read;
    refreshMenu();
    return true;
}

QString RecentMenuPath(int index)
{
    if (index < 0 || index >= int(recentMenu.size()) || !recentMenu[index])
        return {};
    return recentMenu[index]->data().toString();
}

} // namespace modApp
