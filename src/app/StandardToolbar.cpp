#include "app/StandardToolbar.h"

#include <QAction>
#include <QImageReader>
#include <QPixmap>
#include <QToolBar>
#include <QWidget>

#include "platform/editor/EditorControl.h"
#include "platform/modGeneral.h"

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

// An icon made from a file name asks every image-format plug-in whether it reads the file
// (loading them all) and reads the file once for its size and again to draw it.
QIcon Picture(const QString& path)
{
    initIconResources();
    QImageReader reader(path, "png");
    reader.setAutoDetectImageFormat(false);
    const QImage image = reader.read();
    return image.isNull() ? QIcon() : QIcon(QPixmap::fromImage(image));
}

QIcon Icon(const QString& key)
{
    const Commands::Command* row = Commands::FindKey(key);
    return row && !row->icon.isEmpty() ? Picture(row->icon) : QIcon();
}

QIcon TabImage(int index)
{
    if (index == 1)
        return Picture(QStringLiteral(":/icons/tab_unchanged.png"));
    if (index == 2)
        return Picture(QStringLiteral(":/icons/tab_changed.png"));
    return {};
}

void Build(QToolBar* bar, Commands::Bar which, const std::function<void(const QString& key)>& onClick)
{
    bar->setIconSize(QSize(16, 16));
    bar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    const QString prefix = bar->objectName() + QLatin1Char('_');
    for (const Commands::Command* row : Commands::Buttons(which)) {
        if (row->flags & Commands::ButtonSeparatorBefore)
            bar->addSeparator();
        // A button without a picture shows its caption instead.
        const QIcon icon = Icon(row->key);
        QAction* action = bar->addAction(icon, icon.isNull() ? row->caption : QString());
        action->setObjectName(prefix + row->key);
        action->setData(row->key);
        action->setToolTip(row->tooltip);
        // A picture alone tells a screen reader nothing: the button is named by its tooltip.
        if (QWidget* button = bar->widgetForAction(action))
            button->setAccessibleName(row->tooltip);
        const QString key = row->key;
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

} // namespace StandardToolbar
