// The project tree: project (.vbp) and group (.vbg) files read into the tree, Windows paths
// in them made "/" paths, a member's double click opening it, and only regular files read.
#include <QTest>
#include <QTreeWidget>
#include <sys/stat.h>

#include "platform/Steps.h"
#include "quicknav/frmNav.h"
#include "quicknav/modVB.h"
#include "support/FakePlatform.h"
#include "support/MouseHelpers.h"
#include "NavTestSupport.h"

namespace {

// A project folder with the member files the project fixtures name.
class ProjectFolder {
public:
    ProjectFolder()
    {
        // The name line comes after the Begin block, and the whole file uses CRLF line ends; the
        // expected tree still shows "frmMain", so the member's name is found past the header
        // lines.
        write("frmMain.frm", "VERSION 5.00\r\nBegin VB.Form frmMain\r\nEnd\r\n"
                             "Attribute VB_Name = \"frmMain\"\r\nAttribute VB_Exposed = False\r\n");
        write("ctl/ucX.ctl", "Attribute VB_Name = \"ucX\"\r\n");
        // No Attribute VB_Name line, so the fixture row for this file expects an empty name before
        // "(noname.frm)".
        write("noname.frm", "VERSION 5.00\r\n");
        // LF-only line ends, and a VB_Name that differs from the file name; the "LF line ends" row
        // expects "frmLf", so a form member is named from its file's attribute, not from its file
        // name.
        write("lf.frm", "Attribute VB_Name = \"frmLf\"\nEnd\n");
        write("modA.bas", "Attribute VB_Name = \"modA\"\r\n");
    }
    // Every fixture lives in the fake platform's scratch folder, so the files last only as long as
    // this object's m_fake.
    QString folder() const { return m_fake.scratchFolder(); }
    // Passed to dumpTree; the expected rows show member paths under this folder as "~/...".
    QString prefix() const { return folder() + '/'; }
    // The relative path may name subfolders, as "ctl/ucX.ctl" does. The returned path is what the
    // tests hand to the loaders.
    QString write(const QString& relative, const QByteArray& bytes) const
    {
        return writeFixture(folder(), relative, bytes);
    }

private:
    ScopedFakePlatform m_fake;
};

// The argument is taken by value and changed in place, so each "\n" in a fixture literal becomes
// "\r\n" without touching the caller's bytes.
QByteArray crlf(QByteArray lines)
{
    return lines.replace("\n", "\r\n");
}

} // namespace

class tst_projecttree : public QObject {
    Q_OBJECT

private slots:
    // Runs after every test function, so a test that leaves modVB::InGroup set fails at once
    // instead of tainting the next one.
    void cleanup() { QVERIFY(!modVB::InGroup); }

    void loadProject_data()
    {
        QTest::addColumn<QByteArray>("project");
        QTest::addColumn<QStringList>("tree");
        QTest::addColumn<bool>("complete");  // false: a failure ended the reading

        // Each row is indented two spaces per level, with the node text, a bracketed key and a
        // number; a trailing "+" marks an unfolded node, and the failing rows below expect it to
        // be absent.
        const QStringList demo = {
            "Demo [ProjectDemo] 2 +",
            "  Forms [FormDemo] 12",
            "    frmMain (frmMain.frm) [~/frmMain.frm] 3",
            "  Modules [ModuleDemo] 12",
            "    modA (modA.bas) [~/modA.bas] 4",
        };
        QTest::newRow("form then module")
            << crlf("Type=Exe\nForm=frmMain.frm\nModule=modA; modA.bas\nName=\"Demo\"\n") << demo
            << true;
        // Folders appear in the order their first member is read, not in a fixed order by kind.
        QTest::newRow("module first: its folder comes first")
            << crlf("Type=Exe\nModule=modA; modA.bas\nForm=frmMain.frm\nName=\"Demo\"\n")
            << QStringList{demo[0], demo[3], demo[4], demo[1], demo[2]} << true;
        // References and Objects add no nodes. Backslashes become "/", and a class file need not
        // exist, since sub/clsB.cls is never written. The resource path "..\res\app.res" is
        // resolved from the project's folder, so it lands beside that folder.
        QTest::newRow("every kind, Windows paths made / paths")
            << crlf("Type=Exe\n"
                    "Reference=*\\G{00020430-0000-0000-C000-000000000046}#2.0#0#stdole2.tlb#OLE\n"
                    "Object={831FDD16-0C5C-11D2-A9FC-0000F8754DA1}#2.0#0; MSCOMCTL.OCX\n"
                    "Form=frmMain.frm\nClass=clsB; sub\\clsB.cls\nUserControl=ctl\\ucX.ctl\n"
                    "Module=modA; modA.bas\nResFile32=\"..\\res\\app.res\"\n"
                    "Startup=\"frmMain\"\nName=\"Demo\"\nHelpContextID=\"0\"\n")
            << QStringList{"Demo [ProjectDemo] 2 +",
                           "  Forms [FormDemo] 12",
                           "    frmMain (frmMain.frm) [~/frmMain.frm] 3",
                           "  Class Modules [ClassDemo] 12",
                           "    clsB (clsB.cls) [~/sub/clsB.cls] 5",
                           "  User Controls [USERDemo] 12",
                           "    ucX (ucX.ctl) [~/ctl/ucX.ctl] 6",
                           "  Modules [ModuleDemo] 12",
                           "    modA (modA.bas) [~/modA.bas] 4",
                           "  Related Documents [RESDemo] 12",
                           "    (app.res) [#res/app.res] 7"}
            << true;
        // VersionCompanyName= contains "Name=" and comes first, so "Acme" wins over the later
        // Name="Demo".
        QTest::newRow("name taken from the first Name= anywhere")
            << crlf("VersionCompanyName=\"Acme\"\nModule=modA; modA.bas\nName=\"Demo\"\n")
            << QStringList{"Acme [ProjectAcme] 2 +", "  Modules [ModuleAcme] 12",
                           "    modA (modA.bas) [~/modA.bas] 4"}
            << true;
        QTest::newRow("LF line ends")
            << QByteArray("Form=lf.frm\nModule=modA; modA.bas\nName=\"Demo\"\n")
            << QStringList{demo[0], demo[1], "    frmLf (lf.frm) [~/lf.frm] 3", demo[3], demo[4]}
            << true;
        // The last line is still read although no line end follows it.
        QTest::newRow("name line at the end of the file without a line end")
            << QByteArray("Module=modA; modA.bas\r\nName=\"Demo\"")
            << QStringList{demo[0], demo[3], demo[4]} << true;
        QTest::newRow("module without the blank after ;")
            << crlf("Module=modA;modA.bas\nName=\"Demo\"\n")
            << QStringList{demo[0], demo[3], demo[4]} << true;
        // "Module=modA" has no ";", "Class=" is empty and the ResFile32 value has no quotes, so
        // none of them yields a file and only the project node remains.
        QTest::newRow("module or resource lines without their parts name nothing")
            << crlf("Module=modA\nClass=\nResFile32=app.res\nName=\"Demo\"\n")
            << QStringList{"Demo [ProjectDemo] 2 +"} << true;
        QTest::newRow("a form file without a name line")
            << crlf("Form=noname.frm\nName=\"Demo\"\n")
            << QStringList{demo[0], demo[1], "     (noname.frm) [~/noname.frm] 3"}
            << true;
        // "modA.bas,old" is read as modA.bas.
        QTest::newRow("a comma cuts a module's file name")
            << crlf("Module=modA; modA.bas,old\nName=\"Demo\"\n")
            << QStringList{demo[0], demo[3], demo[4]} << true;
        // A reading that ends early leaves the project node folded.
        QTest::newRow("a form file that cannot be read ends the reading")
            << crlf("Module=modA; modA.bas\nForm=gone.frm\nForm=frmMain.frm\nName=\"Demo\"\n")
            << QStringList{"Demo [ProjectDemo] 2", demo[3], demo[4]} << false;
        // modA.bas is claimed again as a class. The Class Modules folder is already made when the
        // duplicate is refused, so it stays, empty and last, and frmMain.frm is never reached.
        QTest::newRow("a member listed twice ends the reading")
            << crlf("Module=modA; modA.bas\nClass=clsA; modA.bas\nForm=frmMain.frm\nName=\"Demo\"\n")
            << QStringList{"Demo [ProjectDemo] 2", demo[3], demo[4], "  Class Modules [ClassDemo] 12"}
            << false;
        // Key matching is case-sensitive: "module=", "FORM=" and "name=" are all skipped, and only
        // Name="Demo" counts.
        QTest::newRow("keys are matched exactly")
            << crlf("module=modA; modA.bas\nFORM=frmMain.frm\nname=\"x\"\nName=\"Demo\"\n")
            << QStringList{"Demo [ProjectDemo] 2 +"} << true;
    }

    void loadProject()
    {
        QFETCH(QByteArray, project);
        QFETCH(QStringList, tree);
        QFETCH(bool, complete);
        ProjectFolder files;
        const QString path = files.write("demo.vbp", project);
        QTreeWidget nodes;
        // runStep reports whether the load ran to its end; that is compared with the row's
        // "complete" column.
        QCOMPARE(runStep([&] { modVB::LoadVBProject(nodes, path); }), complete);
        // The related document's path lies beside the project's folder.
        const QString beside = QFileInfo(files.folder()).path() + '/';
        QStringList dump = dumpTree(nodes, files.prefix());
        dump.replaceInStrings(beside, "#");
        QCOMPARE(dump, tree);
    }

    void aProjectReplacesTheTree_data()
    {
        QTest::addColumn<QByteArray>("second");
        QTest::addColumn<QStringList>("tree");
        QTest::newRow("another project") << QByteArray("Name=\"Two\"\r\n")
                                         << QStringList{"Two [ProjectTwo] 2 +"};
        QTest::newRow("a file without Name= leaves the tree")
            << QByteArray("Type=Exe\r\n") << QStringList{"One [ProjectOne] 2 +"};
    }

    // Three loads in a row. The second either replaces the tree or, lacking Name=, leaves it as it
    // was; the third names a missing file and must leave the tree untouched in both cases.
    void aProjectReplacesTheTree()
    {
        QFETCH(QByteArray, second);
        QFETCH(QStringList, tree);
        ProjectFolder files;
        QTreeWidget nodes;
        modVB::LoadVBProject(nodes, files.write("one.vbp", "Name=\"One\"\r\n"));
        modVB::LoadVBProject(nodes, files.write("two.vbp", second));
        modVB::LoadVBProject(nodes, files.folder() + "/missing.vbp");
        QCOMPARE(dumpTree(nodes), tree);
    }

    void loadGroup()
    {
        ProjectFolder files;
        // Member paths are relative to each project's own folder, so "..\modA.bas" from one/
        // resolves to the scratch folder's modA.bas.
        files.write("one/one.vbp", crlf("Module=modA; ..\\modA.bas\nName=\"One\"\n"));
        files.write("two/two.vbp", crlf("Form=..\\frmMain.frm\nName=\"Two\"\n"));
        const QString group = files.write(
            "demo.vbg", crlf("VBGROUP 5.0\nStartupProject=one\\one.vbp\nProject=gone\\gone.vbp\n"
                             "Project=two\\two.vbp\n"));
        QTreeWidget nodes;
        // StartupProject= loads project one as well. gone\gone.vbp does not exist, yet the
        // expected tree still holds both One and Two, so a missing project is skipped and the
        // group goes on.
        modVB::LoadVBGroup(nodes, group);
        QCOMPARE(dumpTree(nodes, files.prefix()),
                 QStringList({"demo.vbg [Group] 1 +",
                              "  One [ProjectOne] 2 +",
                              "    Modules [ModuleOne] 12",
                              "      modA (modA.bas) [~/modA.bas] 4",
                              "  Two [ProjectTwo] 2 +",
                              "    Forms [FormTwo] 12",
                              "      frmMain (frmMain.frm) [~/frmMain.frm] 3"}));
        // The group has finished loading, so group mode is off again.
        QVERIFY(!modVB::InGroup);

        // A project opened afterwards stands alone at the top again.
        modVB::LoadVBProject(nodes, files.folder() + "/two/two.vbp");
        QCOMPARE(dumpTree(nodes).first(), QStringLiteral("Two [ProjectTwo] 2 +"));
        // The group node is gone; the project replaced the whole tree.
        QCOMPARE(nodes.topLevelItemCount(), 1);
    }

    // Two projects of one group with the same name: the second is refused, the group ends,
    // and the next project read stands alone again.
    void aFailingGroupEndsAndClearsInGroup()
    {
        ProjectFolder files;
        files.write("a.vbp", "Name=\"Same\"\r\n");
        files.write("b.vbp", "Name=\"Same\"\r\n");
        files.write("c.vbp", "Name=\"Other\"\r\n");
        const QString group = files.write("g.vbg", "Project=a.vbp\r\nProject=b.vbp\r\nProject=c.vbp\r\n");
        QTreeWidget nodes;
        // runStep returns false: the duplicate name fails the step.
        QVERIFY(!runStep([&] { modVB::LoadVBGroup(nodes, group); }));
        QVERIFY(!modVB::InGroup);
        // Only the first "Same" is kept; b.vbp is refused and c.vbp is never read.
        QCOMPARE(dumpTree(nodes), QStringList({"g.vbg [Group] 1 +", "  Same [ProjectSame] 2 +"}));
        modVB::LoadVBProject(nodes, files.folder() + "/c.vbp");
        QCOMPARE(dumpTree(nodes), QStringList({"Other [ProjectOther] 2 +"}));
    }

    // A path naming a pipe is never opened: reading one would wait for a writer forever.
    void onlyRegularFilesAreRead_data()
    {
        // Each row names the path that is made a pipe, or, for "dir", a folder.
        QTest::addColumn<QString>("pipe");
        QTest::newRow("the project") << "demo.vbp";
        QTest::newRow("the group") << "demo.vbg";
        QTest::newRow("a form file") << "pipe.frm";
        QTest::newRow("a folder named like a project") << "dir.vbp";
    }

    void onlyRegularFilesAreRead()
    {
        QFETCH(QString, pipe);
        ProjectFolder files;
        const QString path = files.folder() + '/' + pipe;
        // mkfifo returns 0 on success; the 0600 mode is enough for the owner to open the pipe.
        if (pipe.startsWith("dir"))
            QVERIFY(QDir().mkpath(path));
        else
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        // When demo.vbp is itself the pipe it already exists and must not be overwritten;
        // otherwise a project naming pipe.frm is written, so the "a form file" row reaches the
        // pipe through a member.
        if (!QFileInfo::exists(files.folder() + "/demo.vbp"))
            files.write("demo.vbp", "Form=pipe.frm\r\nName=\"Demo\"\r\n");
        QTreeWidget nodes;
        // Each load runs in runStep so that a failed step does not end the test; the results are
        // ignored on purpose, and only not blocking matters.
        runStep([&] { modVB::LoadVBGroup(nodes, files.folder() + "/demo.vbg"); });
        runStep([&] { modVB::LoadVBProject(nodes, files.folder() + '/' + pipe); });
        runStep([&] { modVB::LoadVBProject(nodes, files.folder() + "/demo.vbp"); });
        // Reaching this line is the test: nothing blocked on the pipe.
        QVERIFY(nodes.topLevelItemCount() <= 1);
    }

    void helpers()
    {
        // GetQuoted takes the text between the first two quotes; with only one quote it gives an
        // empty string.
        QCOMPARE(modVB::GetQuoted("Name=\"Demo\" \"x\""), QStringLiteral("Demo"));
        QCOMPARE(modVB::GetQuoted("one \" only"), QString());
        // Only the first "=" splits, so "a=b" stays whole; without "=" the result is empty.
        QCOMPARE(modVB::ValueAfterEquals("Form=a=b"), QStringLiteral("a=b"));
        QCOMPARE(modVB::ValueAfterEquals("Form"), QString());
        QString name = "kept";
        // Without ";" there is no file, and the name argument is left untouched.
        QCOMPARE(modVB::SplitNameAndFile("Module=modA", name), QString());
        QCOMPARE(name, QStringLiteral("kept"));
        // The name is the text between "=" and the first ";". The file is the rest after the
        // blanks that follow, so a later ";" stays part of it.
        QCOMPARE(modVB::SplitNameAndFile("Module=modA;  a;b.bas", name), QStringLiteral("a;b.bas"));
        QCOMPARE(name, QStringLiteral("modA"));
    }

    // Through the panel: the program's loader fills its tree, and a member's double click
    // opens the member's file; other nodes, and members whose file is gone, open nothing.
    void doubleClickOpensAMember()
    {
        ProjectFolder files;
        // Records the paths the program asks to open, in documents.host.opened.
        ScopedDocumentHost documents;
        const QString project = files.write(
            "demo.vbp", crlf("Form=frmMain.frm\nModule=modGone; gone.bas\nName=\"Demo\"\n"));
        frmNav nav;
        // Gives the tree enough room for every node to have a visible rectangle to click.
        nav.resize(250, 400);
        nav.show();
        nav.tvMain()->parentWidget()->show();  // the project page has no tab
        // The one-argument overload fills the panel's own tree, checked through nav.tvMain().
        modVB::LoadVBProject(project);
        QTreeWidget* tree = nav.tvMain();
        QCOMPARE(tree->topLevelItemCount(), 1);
        // Folded children have no visual rect, so every node is unfolded before clicking.
        tree->expandAll();
        QTreeWidgetItem* projectNode = tree->topLevelItem(0);
        QTreeWidgetItem* forms = projectNode->child(0);
        // Clicks the project, the Forms folder, the frmMain member and the modGone member, whose
        // gone.bas was never written.
        for (QTreeWidgetItem* node : {projectNode, forms, forms->child(0), projectNode->child(1)->child(0)}) {
            // visualItemRect is empty for a node scrolled out of view, so each node is scrolled
            // into view first.
            tree->scrollToItem(node);
            MouseHelpers::doubleClick(tree->viewport(), tree->visualItemRect(node).center());
        }
        // Of the four clicks, only the member with an existing file opens anything.
        QCOMPARE(documents.host.opened, QStringList({files.folder() + "/frmMain.frm"}));
    }
};

// The Q_OBJECT class lives in this .cpp, so the moc output is included here for its meta-object
// code.
QTEST_MAIN(tst_projecttree)
#include "tst_projecttree.moc"
