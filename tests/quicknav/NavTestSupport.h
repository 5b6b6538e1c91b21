#pragma once
// Shared by the Quick Nav tests: a recording document host, file fixtures and a tree dump.
#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "host/DocumentHost.h"
#include "quicknav/KeyedTree.h"

// Records what the panel asks of the documents instead of opening or editing any.
class FakeDocumentHost : public DocumentHost {
public:
    QStringList opened;
    QStringList inserted;
    bool active = true;

    void OpenDocument(const QString& path) override { opened.append(path); }
    bool HasActiveDocument() const override { return active; }
    QString ActiveText() const override { return QString(); }
    void InsertAtCaret(const QString& text) override { inserted.append(text); }
    // The panel asks nothing else of the documents.
    QString ActiveCaption() const override { return {}; }
    QString ActiveFileName() const override { return {}; }
    bool ActiveIsFtp() const override { return false; }
    QString ActiveLanguageName() const override { return {}; }
    void SaveActiveDocument() override {}
    bool WriteActiveText(const QString&) override { return false; }
    QString FileExtension(const QString&) const override { return {}; }
    QString CustomLanguages() const override { return {}; }
};

// Installs a FakeDocumentHost for the scope.
class ScopedDocumentHost {
public:
    ScopedDocumentHost() { setDocumentHost(&host); }
    ~ScopedDocumentHost() { setDocumentHost(nullptr); }
    ScopedDocumentHost(const ScopedDocumentHost&) = delete;
    ScopedDocumentHost& operator=(const ScopedDocumentHost&) = delete;
    FakeDocumentHost host;
};

// Writes bytes to folder/relative, making the folders on the way.
inline QString writeFixture(const QString& folder, const QString& relative, const QByteArray& bytes)
{
    const QString path = folder + '/' + relative;
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
    return path;
}

// Files and folders made by their names' bytes (Qt reaches no name that is not UTF-8), and
// removed by them, the last made first, when the scope ends: declare it after the fixture
// whose folder holds them.
class RawEntries {
public:
    RawEntries() = default;
    RawEntries(const RawEntries&) = delete;
    RawEntries& operator=(const RawEntries&) = delete;
    ~RawEntries()
    {
        for (auto it = m_made.crbegin(); it != m_made.crend(); ++it)
            it->second ? ::rmdir(it->first.constData()) : ::unlink(it->first.constData());
    }
    bool file(const QString& folder, const QByteArray& name, const QByteArray& bytes = QByteArray())
    {
        const QByteArray path = QFile::encodeName(folder) + '/' + name;
        const int made = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL, 0600);
        if (made < 0)
            return false;
        m_made.append({path, false});
        const bool written = ::write(made, bytes.constData(), size_t(bytes.size())) == bytes.size();
        return ::close(made) == 0 && written;
    }
    bool folder(const QString& folder, const QByteArray& name)
    {
        const QByteArray path = QFile::encodeName(folder) + '/' + name;
        if (::mkdir(path.constData(), 0700) != 0)
            return false;
        m_made.append({path, true});
        return true;
    }

private:
    QList<std::pair<QByteArray, bool>> m_made;  // path, whether a folder
};

// One line per node, indented two blanks per level: "text [key] picture", then " +" when
// the node is expanded. prefix is taken off the front of every key (a fixture's folder).
inline QStringList dumpTree(const QTreeWidget& tree, const QString& prefix = QString())
{
    QStringList lines;
    for (QTreeWidgetItemIterator it(const_cast<QTreeWidget*>(&tree)); *it; ++it) {
        int depth = 0;
        for (const QTreeWidgetItem* up = (*it)->parent(); up; up = up->parent())
            ++depth;
        QString key = quicknav::KeyedTree::keyOf(*it);
        if (!prefix.isEmpty() && key.startsWith(prefix))
            key = "~/" + key.mid(prefix.size());
        lines.append(QString(depth * 2, ' ') + (*it)->text(0) + " [" + key + "] "
                     + QString::number((*it)->data(0, quicknav::kPictureRole).toInt())
                     + ((*it)->isExpanded() ? " +" : ""));
    }
    return lines;
}
