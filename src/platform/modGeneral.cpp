#include "platform/modGeneral.h"

#include "platform/Platform.h"
#include "platform/ProgramFolder.h"
#include "platform/Prompter.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSplitter>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTextEdit>
#include <QTreeView>

namespace modGeneral {

QString InputResult;

QString ShowInputDialog(const QString& prompt, const QString& title, const QString& defaultText,
                        int selStart, const QString& iconPath)
{
    InputResult = platform::prompter().input(prompt, title, defaultText, selStart, iconPath);
    return InputResult;
}

void FlatBorder(QWidget* control)
{
    auto* frame = qobject_cast<QFrame*>(control);
    if (!frame || frame->frameShape() == QFrame::NoFrame)
        return;
    frame->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    frame->setLineWidth(1);
}

namespace {

// The kinds of control that get the flat edge: buttons, text boxes, lists, trees, progress
// bars and pictures.
bool isFlatBorderKind(const QWidget* w)
{
    if (qobject_cast<const QPushButton*>(w))
        return true;
    if (qobject_cast<const QLineEdit*>(w) || qobject_cast<const QTextEdit*>(w)
        || qobject_cast<const QPlainTextEdit*>(w))
        return true;
    if (qobject_cast<const QListView*>(w) || qobject_cast<const QTreeView*>(w))
        return true;
    if (qobject_cast<const QProgressBar*>(w))
        return true;
    if (auto* label = qobject_cast<const QLabel*>(w))
        return !label->pixmap().isNull();
    return false;
}

// Widgets that only hold a form's controls; the inner parts of composite widgets (a combo's
// list, a scroll area's bars) are not controls of the form.
bool isContainer(const QWidget* w)
{
    const QMetaObject* meta = w->metaObject();
    return meta == &QWidget::staticMetaObject || meta == &QFrame::staticMetaObject
        || qobject_cast<const QGroupBox*>(w) || qobject_cast<const QTabWidget*>(w)
        || qobject_cast<const QStackedWidget*>(w) || qobject_cast<const QSplitter*>(w);
}

void flattenChildren(QWidget* parent)
{
    for (QObject* child : parent->children()) {
        auto* w = qobject_cast<QWidget*>(child);
        if (!w || w->isWindow())
            continue;
        if (isFlatBorderKind(w))
            FlatBorder(w);
        if (isContainer(w))
            flattenChildren(w);
        else if (auto* area = qobject_cast<QScrollArea*>(w); area && area->widget())
            flattenChildren(area->widget());
    }
}

} // namespace

void FlatBorderControls(QWidget* form)
{
    if (form)
        flattenChildren(form);
}

QString Quote(const QString& text) { return QLatin1Char('"') + text + QLatin1Char('"'); }

QString SplitQuoted(const QString& text, QString& rest)
{
    const qsizetype open = text.indexOf(QLatin1Char('"'));
    if (open < 0)
        return QString();
    const qsizetype close = text.indexOf(QLatin1Char('"'), open + 1);
    if (close < 0)
        return QString();
    const QString quoted = text.mid(open + 1, close - open - 1);
    rest = text.mid(close + 1);
    return quoted;
}

void FillAccountList(QComboBox* combo)
{
    combo->clear();
    const QDir accounts(platform::programPath(QStringLiteral("accounts")));
    // Listed by name, as the account folder lists on the system the accounts come from.
    const QStringList files =
        accounts.entryList(QDir::Files, QDir::Name | QDir::IgnoreCase);
    for (const QString& name : files) {
        // A name no longer than ".ftp" holds no account name.
        if (name.size() > 4 && name.endsWith(QLatin1String("ftp"), Qt::CaseSensitive))
            combo->addItem(name.left(name.size() - 4));
    }
}

} // namespace modGeneral
