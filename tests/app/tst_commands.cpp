// The command table: every name the program looks up is declared, names and keys are unique,
// and the frame built from it carries each row as declared.
#include <QDirIterator>
#include <QMenu>
#include <QRegularExpression>
#include <QTest>
#include <QToolBar>
#include <stdexcept>

#include "app/Commands.h"
#include "app/StandardToolbar.h"
#include "app/frmMain.h"
#include "support/MainWindowFixture.h"

namespace {

struct Lookup {
    QString where;
    QString name;
    bool key;  // a toolbar key rather than a menu item or menu name
};

// Every string literal the program's sources hand to a lookup by name. Literals that are only the
// start of a name (followed by "+") are array elements and are checked through the table.
QList<Lookup> lookupsInSources()
{
    const QString root = qEnvironmentVariable("QUENVO_SOURCE_DIR") + "/src";
    const QRegularExpression itemLookup(
        R"re(\b(?:action|menu|findAction|FindItem)\(\s*"([^"]+)"(?!\s*\+))re");
    const QRegularExpression keyLookup(
        R"re(\b(?:FindKey\(|ButtonByKey\([^,()]+,|tBar_ButtonClick\()\s*"([^"]+)"(?!\s*\+))re");
    QList<Lookup> found;
    QDirIterator it(root, {"*.cpp", "*.h"}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // The table declares names; it looks none up.
        if (path.endsWith("/CommandTable.cpp"))
            continue;
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QString text = QString::fromUtf8(file.readAll());
        const QString where = path.mid(root.size() + 1);
        for (const auto& [re, key] : {std::pair{&itemLookup, false}, std::pair{&keyLookup, true}}) {
            auto matches = re->globalMatch(text);
            while (matches.hasNext())
                found.append({where, matches.next().captured(1), key});
        }
    }
    return found;
}

} // namespace

class tst_Commands : public QObject {
    Q_OBJECT
private slots:
    void everyNameLookedUpIsDeclared()
    {
        MainWindowFixture f;
        const QList<Lookup> lookups = lookupsInSources();
        QVERIFY2(!lookups.isEmpty(), "no sources found under QUENVO_SOURCE_DIR");
        for (const Lookup& l : lookups) {
            const QString what = l.where + ": " + l.name;
            if (l.key)
                QVERIFY2(Commands::FindKey(l.name), qPrintable(what));
            else
                QVERIFY2(f.frame().findAction(l.name), qPrintable(what));
        }
    }

    void namesAndKeysAreUnique()
    {
        for (const QStringList& list : {Commands::AllItemNames(), Commands::AllKeys()}) {
            QStringList seen;
            for (const QString& name : list) {
                QVERIFY2(!seen.contains(name), qPrintable(name));
                seen << name;
            }
        }
    }

    // Each row stands in the frame as declared: the item with its caption, shortcut and state,
    // in the menu named, and its button on its bar.
    void frameCarriesEveryRow()
    {
        MainWindowFixture f;
        for (const Commands::Command& row : Commands::Table()) {
            if (row.kind == Commands::Kind::Key) {
                if (row.button > 0) {
                    QToolBar* bar = row.bar == Commands::Bar::Standard ? f.frame().tBar()
                                                                       : f.frame().tbMacro();
                    QVERIFY2(StandardToolbar::ButtonByKey(bar, row.key), qPrintable(row.key));
                }
                continue;
            }
            QAction* item = f.frame().findAction(row.item);
            QVERIFY2(item, qPrintable(row.item));
            QCOMPARE(item->objectName(), row.item);
            if (row.kind == Commands::Kind::Item) {
                QCOMPARE(item->text(), row.caption);
                QCOMPARE(item->shortcut(), QKeySequence(row.shortcut));
                QCOMPARE(item->isCheckable(), bool(row.flags & Commands::Checkable));
                QCOMPARE(item->isChecked(), bool(row.flags & Commands::Checked));
                QCOMPARE(item->isVisible(), !(row.flags & Commands::Hidden));
                if (!row.menu.isEmpty())
                    QVERIFY2(f.frame().menu(row.menu)->actions().contains(item), qPrintable(row.item));
            }
            if (!row.key.isEmpty() && row.button > 0)
                QVERIFY2(StandardToolbar::ButtonByKey(f.frame().tBar(), row.key), qPrintable(row.key));
        }
    }

    // Asking for a name nobody declared is the caller's fault, reported, never a null pointer.
    void unknownNameIsRefused()
    {
        MainWindowFixture f;
        QVERIFY_THROWS_EXCEPTION(std::logic_error, f.frame().action("noSuchItem"));
        QVERIFY_THROWS_EXCEPTION(std::logic_error, f.frame().menu("noSuchMenu"));
        QCOMPARE(f.frame().findAction("noSuchItem"), nullptr);
        QCOMPARE(Commands::FindKey("noSuchKey"), nullptr);
    }
};

QTEST_MAIN(tst_Commands)
#include "tst_commands.moc"
