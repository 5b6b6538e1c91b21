/*
 * One flag for the whole run, held in lookupsAllowed, decides whether pictures come from the theme
 * yet. Once it is set, fileIcon and folderIcon return the looked-up picture. Before that, they
 * return an icon backed by DeferredIconEngine, which draws transparent pixmaps of the size asked
 * for and calls its resolver once on first use after allowThemeLookups. iconForType caches one
 * icon per MIME type name. It tries the type's own icon, then its generic icon, then the
 * platform's plain file picture.
 */
#include "quicknav/FileIcons.h"

#include <QFileIconProvider>
#include <QHash>
#include <QIconEngine>
#include <QMimeDatabase>
#include <QPainter>

namespace quicknav {
namespace {

bool& lookupsAllowed()
{
    // A function-local static exists before any icon asks for it, whatever the order of static
    // initialisation; only allowThemeLookups sets it.
    static bool allowed = false;
    return allowed;
}

// Before the look-ups are allowed it answers for a picture of the size asked for, which is
// there (isNull is false) and transparent; after, for the picture resolve gives.
class DeferredIconEngine : public QIconEngine {
public:
    explicit DeferredIconEngine(std::function<QIcon()> resolve) : m_resolve(std::move(resolve)) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        if (const QIcon* icon = resolved())
            icon->paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        const QIcon* icon = resolved();
        return icon ? icon->actualSize(size, mode, state) : size;
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return scaledPixmap(size, mode, state, 1.0);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        if (const QIcon* icon = resolved())
            return icon->pixmap(size / scale, scale, mode, state);
        QPixmap blank(size);
        blank.fill(Qt::transparent);
        return blank;
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        const QIcon* icon = resolved();
        return icon ? icon->availableSizes(mode, state) : QList<QSize>();
    }
    QString iconName() override
    {
        const QIcon* icon = resolved();
        return icon ? icon->name() : QString();
    }
    bool isNull() override
    {
        const QIcon* icon = resolved();
        // Before resolving this reports false, so views keep room for the picture; afterwards it
        // reports the resolved icon's own isNull.
        return icon && icon->isNull();
    }
    QString key() const override { return QStringLiteral("quenvo-deferred"); }
    // The copy carries m_done and m_icon, so a clone of a resolved engine does not look the
    // picture up again.
    QIconEngine* clone() const override { return new DeferredIconEngine(*this); }

private:
    const QIcon* resolved()
    {
        // m_done stays false while lookups are barred, so an early paint costs nothing and the
        // first use afterwards calls m_resolve once.
        if (!m_done) {
            if (!lookupsAllowed())
                return nullptr;
            m_icon = m_resolve();
            m_done = true;
        }
        return &m_icon;
    }

    std::function<QIcon()> m_resolve;
    QIcon m_icon;
    bool m_done = false;
};

QIcon iconForType(const QMimeType& type)
{
    // Keyed by type name, so all files of one type share a single theme lookup for the rest of the
    // run.
    static QHash<QString, QIcon> byType;
    const auto found = byType.constFind(type.name());
    if (found != byType.cend())
        return *found;
    QIcon icon = QIcon::fromTheme(type.iconName());
    if (icon.isNull())
        icon = QIcon::fromTheme(type.genericIconName());
    if (icon.isNull())
        icon = QFileIconProvider().icon(QAbstractFileIconProvider::File);
    byType.insert(type.name(), icon);
    return icon;
}

QIcon lookUpFileIcon(const QString& fileName)
{
    // MatchExtension: the name's glob patterns only, never the file's content.
    return iconForType(QMimeDatabase().mimeTypeForFile(fileName, QMimeDatabase::MatchExtension));
}

QIcon lookUpFolderIcon()
{
    static const QIcon icon = QFileIconProvider().icon(QAbstractFileIconProvider::Folder);
    return icon;
}

} // namespace

QIcon fileIcon(const QString& fileName)
{
    if (lookupsAllowed())
        return lookUpFileIcon(fileName);
    // The lambda holds a copy of the name; the type lookup waits until the icon is first drawn
    // after lookups are allowed.
    return deferredIcon([fileName] { return lookUpFileIcon(fileName); });
}

QIcon folderIcon()
{
    if (lookupsAllowed())
        return lookUpFolderIcon();
    // Made once, so every call before lookups are allowed returns a copy of the same deferred
    // icon.
    static const QIcon deferred = deferredIcon(lookUpFolderIcon);
    return deferred;
}

QIcon deferredIcon(std::function<QIcon()> resolve)
{
    return QIcon(new DeferredIconEngine(std::move(resolve)));
}

void allowThemeLookups()
{
    lookupsAllowed() = true;
}

bool themeLookupsAllowed()
{
    return lookupsAllowed();
}

} // namespace quicknav
