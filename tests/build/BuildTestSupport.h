#pragma once
// Shared by the build configuration tests: a document host that records what the compile
// command asks of the active document, and small file helpers.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include "host/DocumentHost.h"
#include "app/modApp.h"

// One active document (or none), whose saves and text copies are recorded, not done.
class FakeBuildDocuments : public DocumentHost {
public:
    bool active = true;
    QString caption = "Untitled 1";
    QString filename;
    bool ftp = false;
    QString language = "basic";
    QString text = "10 rem hello\n";
    QString customLanguages;
    // A save may move the document to a new name, as Save As does.
    QString filenameAfterSave;

    int saves = 0;
    QStringList copies;  // every path the text was written to

    void OpenDocument(const QString&) override {}
    bool HasActiveDocument() const override { return active; }
    QString ActiveText() const override { return active ? text : QString(); }
    void InsertAtCaret(const QString&) override {}

    QString ActiveCaption() const override { return caption; }
    QString ActiveFileName() const override { return filename; }
    bool ActiveIsFtp() const override { return ftp; }
    QString ActiveLanguageName() const override { return language; }
    void SaveActiveDocument() override
    {
        ++saves;
        if (!filenameAfterSave.isEmpty())
            filename = filenameAfterSave;
    }
    bool WriteActiveText(const QString& path) override
    {
        copies.append(path);
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(text.toUtf8()) >= 0;
    }
    QString FileExtension(const QString& path) const override { return modApp::GetExtension(path); }
    QString CustomLanguages() const override { return customLanguages; }
};

// Installs a FakeBuildDocuments for the scope.
class ScopedBuildDocuments {
public:
    ScopedBuildDocuments() { setDocumentHost(&host); }
    ~ScopedBuildDocuments() { setDocumentHost(nullptr); }
    ScopedBuildDocuments(const ScopedBuildDocuments&) = delete;
    ScopedBuildDocuments& operator=(const ScopedBuildDocuments&) = delete;
    FakeBuildDocuments host;
};

// Writes bytes to path (folders on the way made); runnable sets the owner's run bit.
inline bool writeBuildFile(const QString& path, const QByteArray& bytes, bool runnable = false)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    file.write(bytes);
    file.close();
    if (runnable)
        file.setPermissions(file.permissions() | QFile::ExeOwner);
    return true;
}

inline QByteArray readBuildFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A configuration file as the dialog writes one, CR LF line ends.
inline QByteArray cmpFile(const QString& language, const QString& extension, const QString& compiler,
                          const QString& variables = "%s", const QString& run = "off",
                          const QString& input = "off", const QString& capture = "off")
{
    return QStringLiteral("[Compile]\r\nLanguage=%1\r\nExtension=%2\r\nCompile=%3\r\nVariables=%4\r\n"
                          "RunWhenComplete=%5\r\nInputForOutput=%6\r\nCaptureOutput=%7\r\n")
        .arg(language, extension, compiler, variables, run, input, capture)
        .toUtf8();
}
