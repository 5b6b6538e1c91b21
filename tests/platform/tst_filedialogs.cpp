// File dialog filters: the "Desc|pat;pat" form translated for Qt, matching regardless of case.
#include "platform/FileDialogs.h"

#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace platform;

class tst_FileDialogs : public QObject {
    Q_OBJECT
private slots:
    // Each row pairs a filter written as description and patterns separated by "|" with the Qt
    // name-filter string expected back. Pairs are joined by ";;", and the semicolon-separated
    // patterns become space-separated inside parentheses.
    void translate_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("expected");
        // "*.*" turns into "*", so "All|*.*" becomes "All (*)".
        QTest::newRow("two patterns and all files")
            << "Desc|*.bas;*.txt|All|*.*" << "Desc (*.bas *.txt);;All (*)";
        // The description is kept as written even when it already ends in a parenthesized pattern,
        // so the pattern appears twice.
        QTest::newRow("description naming its pattern")
            << "Basic Files (*.bas)|*.bas" << "Basic Files (*.bas) (*.bas)";
        QTest::newRow("blanks around patterns") << "Text| *.txt ; *.asc |" << "Text (*.txt *.asc)";
        // An empty pattern part gives "(*)", which matches every file.
        QTest::newRow("description without patterns") << "Anything|" << "Anything (*)";
        // A last description with no "|" after it has no pattern part, and the whole pair is left
        // out.
        QTest::newRow("dangling description dropped") << "A|*.a|B" << "A (*.a)";
        QTest::newRow("empty") << "" << "";
    }
    void translate()
    {
        QFETCH(QString, filter);
        QFETCH(QString, expected);
        QCOMPARE(translateFilter(filter), expected);
    }

    // Three .bas files in mixed letter case and one .txt file are created, then the dialog's own
    // file model must list exactly the three .bas files.
    void patternsIgnoreLetterCase()
    {
        QTemporaryDir dir;
        for (const char* name : {"lower.bas", "UPPER.BAS", "Mixed.Bas", "other.txt"}) {
            QFile f(dir.filePath(QString::fromLatin1(name)));
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        QFileDialog dialog;
        FileDialogRequest request;
        request.filter = QStringLiteral("Text|*.txt|Basic|*.bas");
        // Index 2 picks the second pair, and the dialog then reports that filter by its
        // description alone.
        request.filterIndex = 2;
        request.initialDir = dir.path();
        configureFileDialog(dialog, request, false);
        QCOMPARE(dialog.selectedNameFilter(), QStringLiteral("Basic"));

        // The check relies on the dialog having a QFileSystemModel child, and QVERIFY stops the
        // test if none is found.
        auto* model = dialog.findChild<QFileSystemModel*>();
        QVERIFY(model);
        const QModelIndex root = model->index(dir.path());
        // The model fills in asynchronously, so QTRY_COMPARE polls until the folder shows three
        // rows, with the .txt file filtered out, or times out.
        QTRY_COMPARE(model->rowCount(root), 3);
        QStringList shown;
        for (int row = 0; row < model->rowCount(root); ++row)
            shown << model->index(row, 0, root).data().toString();
        // Sorting makes the comparison independent of the model's row order. QString sorts
        // case-sensitively, so names starting with a capital come before "lower.bas".
        shown.sort();
        QCOMPARE(shown, QStringList({"Mixed.Bas", "UPPER.BAS", "lower.bas"}));
        // A typed name of a file that does not exist is handed back, to be created.
        QCOMPARE(dialog.acceptMode(), QFileDialog::AcceptOpen);
        QCOMPARE(dialog.fileMode(), QFileDialog::AnyFile);
    }

    // Passing true configures the dialog for saving. The directory is taken from the path in
    // fileName, and the default suffix comes from defaultExt.
    void initialFileAndOverwriteQuestion()
    {
        QTemporaryDir dir;
        QFileDialog dialog;
        FileDialogRequest request;
        request.title = QStringLiteral("Save As");
        request.fileName = dir.filePath(QStringLiteral("game.bas"));
        request.defaultExt = QStringLiteral("bas");
        configureFileDialog(dialog, request, true);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Save As"));
        // Both paths are canonicalized because the temporary path may go through a symbolic link,
        // and a plain string comparison could then differ for the same folder.
        QCOMPARE(QDir(dialog.directory()).canonicalPath(), QDir(dir.path()).canonicalPath());
        QCOMPARE(dialog.defaultSuffix(), QStringLiteral("bas"));
        // The option is expected to be set, so the dialog itself does not ask before replacing an
        // existing file.
        QVERIFY(dialog.testOption(QFileDialog::DontConfirmOverwrite));
        QCOMPARE(dialog.acceptMode(), QFileDialog::AcceptSave);
    }
};

QTEST_MAIN(tst_FileDialogs)
#include "tst_filedialogs.moc"
