#include "app/StandardToolbar.h"

#include <QAction>
#include <QToolBar>

#include "app/EditCommands.h"
#include "platform/modGeneral.h"
#include "platform/editor/EditorControl.h"

// The pictures live in a static library: pull their resource in before the first use.
static void initIconResources()
{
    static const bool done = [] {
        Q_INIT_RESOURCE(icons);
        return true;
    }();
    Q_UNUSED(done);
}

namespace StandardToolbar {

const std::vector<ButtonInfo>& Buttons()
{
    static const std::vector<ButtonInfo> buttons = {
        {"new", "New Document", 1},
        {"open", "Open Document", 2},
        {"close", "Close Open Document", 3},
        {},
        {"save", "Save Document", 4},
        {"saveall", "Save All Open Documents", 44},
        {"saveas", "Save Document As", 45},
        {"reload", "Reload Open Document", 46},
        {},
        {"print", "Print Document", 5},
        {},
        {"undo", "Undo", 7},
        {"redo", "Redo", 8},
        {},
        {"cut", "Cut Selected Text", 9},
        {"copy", "Copy Selected Text", 10},
        {"paste", "Paste Clipboard Contents", 11},
        {"delete", "Delete Selected Text", 12},
        {},
        {"prop", "Settings", 13},
        {},
        {"find", "Find", 14},
        {"findnext", "Find Next", 15},
        {"findprev", "Find Previous", 16},
        {},
        {"tabl", "Tab Right", 17},
        {"tabr", "Tab Left", 18},
        {},
        {"tilehor", "Tile Horizontaly", 28},
        {"tilever", "Tile Vertically", 29},
        {"cascade", "Cascade", 30},
    };
    return buttons;
}

QString IconPath(const QString& key)
{
    for (const ButtonInfo& b : Buttons()) {
        if (!b.isSeparator() && b.key == key)
            return QStringLiteral(":/icons/%1.png").arg(key);
    }
    return {};
}

QIcon Icon(const QString& key)
{
    initIconResources();
    const QString path = IconPath(key);
    return path.isEmpty() ? QIcon() : QIcon(path);
}

QIcon TabImage(int index)
{
    initIconResources();
    if (index == 1)
        return QIcon(QStringLiteral(":/icons/tab_unchanged.png"));
    if (index == 2)
        return QIcon(QStringLiteral(":/icons/tab_changed.png"));
    return {};
}

void Build(QToolBar* bar, const std::function<void(const QString& key)>& onClick)
{
    bar->setObjectName(QStringLiteral("tBar"));
    bar->setIconSize(QSize(16, 16));
    bar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    for (const ButtonInfo& b : Buttons()) {
        if (b.isSeparator()) {
            bar->addSeparator();
            continue;
        }
        QAction* action = bar->addAction(Icon(b.key), QString());
        action->setObjectName(QStringLiteral("tBar_") + b.key);
        action->setData(b.key);
        action->setToolTip(b.tooltip);
        const QString key = b.key;
        QObject::connect(action, &QAction::triggered, bar, [onClick, key] {
            if (onClick)
                onClick(key);
        });
    }
}

QAction* ButtonByKey(const QToolBar* bar, const QString& key)
{
    if (!bar)
        return nullptr;
    for (QAction* action : bar->actions()) {
        if (!action->isSeparator() && action->data().toString() == key)
            return action;
    }
    return nullptr;
}

namespace {

// One step of an action: skipped when the main window supplied nothing, and a failure inside
// it never stops the step after it.
void runStep(const std::function<void()>& step)
{
    if (!step)
        return;
    try {
        step();
    } catch (...) {
    }
}

void runCommand(const Handlers& h, int command)
{
    if (h.editorCommand)
        runStep([&] { h.editorCommand(command); });
}

struct Entry {
    const char* key;
    std::function<void(const Handlers&)> action;
};

const std::vector<Entry>& Table()
{
    using namespace EditCommands;
    static const std::vector<Entry> table = {
        {"new", [](const Handlers& h) { runStep(h.newDocument); }},
        {"close", [](const Handlers& h) { runStep(h.closeDocument); }},
        {"prop", [](const Handlers& h) { runStep(h.editorOptions); }},
        {"reload", [](const Handlers& h) { runStep(h.reload); }},
        {"find", [](const Handlers& h) { runCommand(h, kCmdFind); }},
        {"findnext", [](const Handlers& h) { runCommand(h, kCmdFindNext); }},
        {"findprev", [](const Handlers& h) { runCommand(h, kCmdFindPrevious); }},
        {"undo", [](const Handlers& h) { runStep(h.undo); runStep(h.updateUndoRedoButtons); }},
        {"saveas", [](const Handlers& h) { runStep(h.saveAs); }},
        {"saveall", [](const Handlers& h) { runStep(h.saveAll); }},
        {"redo", [](const Handlers& h) { runStep(h.redo); runStep(h.updateUndoRedoButtons); }},
        {"tilever", [](const Handlers& h) { runStep(h.tileVertical); }},
        {"tilehor", [](const Handlers& h) { runStep(h.tileHorizontal); }},
        {"cascade", [](const Handlers& h) { runStep(h.cascade); }},
        {"cut", [](const Handlers& h) { runStep(h.cut); }},
        {"paste", [](const Handlers& h) { runStep(h.paste); }},
        {"copy", [](const Handlers& h) { runStep(h.copy); }},
        {"delete", [](const Handlers& h) { runCommand(h, kCmdDelete); }},
        {"open", [](const Handlers& h) { runStep(h.open); }},
        {"print", [](const Handlers& h) { runStep(h.print); }},
        {"save", [](const Handlers& h) { runStep(h.save); }},
        {"tabl", [](const Handlers& h) { runCommand(h, kCmdTabRight); }},
        {"tabr", [](const Handlers& h) { runCommand(h, kCmdTabLeft); }},
        {"cblock", [](const Handlers& h) { runStep(h.commentBlock); }},
        {"ublock", [](const Handlers& h) { runStep(h.uncommentBlock); }},
        {"tbmark", [](const Handlers& h) { runCommand(h, kCmdToggleBookmark); }},
        {"nbmark", [](const Handlers& h) { runCommand(h, kCmdNextBookmark); }},
        {"pbmark", [](const Handlers& h) { runCommand(h, kCmdPrevBookmark); }},
        {"cbmark", [](const Handlers& h) { runCommand(h, kCmdClearBookmarks); }},
        {"pline", [](const Handlers& h) { runStep(h.prevLine); }},
        {"nline", [](const Handlers& h) { runStep(h.nextLine); }},
        {"ctag", [](const Handlers& h) { runStep(h.quickTag); }},
        {"help", [](const Handlers& h) { runStep(h.help); }},
    };
    return table;
}

} // namespace

bool Reload(platform::EditorControl* rt, bool isFile, const QString& caption)
{
    if (!rt || !isFile)
        return false;
    return rt->LoadFromFile(caption);
}

QString AskQuickTag()
{
    return modGeneral::ShowInputDialog(QStringLiteral("Enter the HTML tag to insert"),
                                       QStringLiteral("Quick Tag"), QStringLiteral("<>"), 1,
                                       QString());
}

const QStringList& DispatchKeys()
{
    static const QStringList keys = [] {
        QStringList out;
        for (const Entry& e : Table())
            out << QString::fromLatin1(e.key);
        return out;
    }();
    return keys;
}

bool Dispatch(const QString& key, const Handlers& handlers)
{
    for (const Entry& e : Table()) {
        if (key == QLatin1String(e.key)) {
            e.action(handlers);
            return true;
        }
    }
    return false;
}

} // namespace StandardToolbar
