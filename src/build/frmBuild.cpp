/*
 * Builds the "Build Settings" list dialog: a seven-column tree with one row per configuration
 * named by BuildConfig::ListConfigurations, plus four buttons. The tree is filled on construction
 * and refilled by LoadBuild. Add New and Edit open a frmAddBuild on the stack with this dialog as
 * both list and parent; that dialog calls LoadBuild after a save. Delete removes the selected
 * row's file and reloads. Every modal showing goes through ShowDialog, so a function set with
 * SetShowModal replaces exec() for both dialogs.
 */
#include "build/frmBuild.h"

#include "build/BuildConfig.h"
#include "build/frmAddBuild.h"
#include "platform/FontTable.h"
#include "platform/modGeneral.h"

#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Shared by every instance. While empty, ShowDialog falls back to exec().
std::function<void(QDialog&)> s_showModal;

QPushButton* makeButton(QWidget* parent, const QString& name, const QString& caption)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    // With autoDefault off no button becomes default on focus, so Enter does not press whichever
    // button has focus.
    button->setAutoDefault(false);
    return button;
}

} // namespace

frmBuild::frmBuild(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("frmBuild"));
    setWindowTitle(QStringLiteral("Build Settings"));
    setFont(platform::windowsFont(QStringLiteral("MS Sans Serif"), 7.8));

    m_lstMain = new QTreeWidget(this);
    m_lstMain->setObjectName(QStringLiteral("lstMain"));
    m_lstMain->setRootIsDecorated(false);
    m_lstMain->setUniformRowHeights(true);
    m_lstMain->setAllColumnsShowFocus(true);
    m_lstMain->setHeaderLabels({"Filename", "Extension", "Language", "Compiler", "Compiler Options",
                                "InputForOutput", "RunWhenCompiled"});
    // Pixel widths in header order; the loop's count of 7 matches both the headers and this array.
    const int widths[] = {110, 65, 70, 180, 110, 95, 110};
    for (int column = 0; column < 7; ++column)
        m_lstMain->setColumnWidth(column, widths[column]);

    m_cmdNew = makeButton(this, QStringLiteral("cmdNew"), QStringLiteral("&Add New"));
    m_cmdEdit = makeButton(this, QStringLiteral("cmdEdit"), QStringLiteral("&Edit"));
    m_cmdDel = makeButton(this, QStringLiteral("cmdDel"), QStringLiteral("&Delete"));
    m_cmdExit = makeButton(this, QStringLiteral("cmdExit"), QStringLiteral("&Close"));
    connect(m_cmdNew, &QPushButton::clicked, this, &frmBuild::cmdNew_Click);
    connect(m_cmdEdit, &QPushButton::clicked, this, &frmBuild::cmdEdit_Click);
    connect(m_cmdDel, &QPushButton::clicked, this, &frmBuild::cmdDel_Click);
    connect(m_cmdExit, &QPushButton::clicked, this, &frmBuild::cmdExit_Click);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_cmdNew);
    buttons->addWidget(m_cmdEdit);
    buttons->addWidget(m_cmdDel);
    buttons->addStretch();
    buttons->addWidget(m_cmdExit);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_lstMain);
    layout->addLayout(buttons);
    setFixedSize(780, 300);

    for (QPushButton* button : {m_cmdNew, m_cmdEdit, m_cmdDel, m_cmdExit})
        modGeneral::FlatBorder(button);
    LoadBuild();
}

void frmBuild::ShowModal(QWidget* owner)
{
    // The dialog lives on the stack and is destroyed as soon as ShowDialog returns, so a show
    // function that does not block must finish its work with the dialog before returning.
    frmBuild dialog(owner);
    ShowDialog(dialog);
}

void frmBuild::SetShowModal(std::function<void(QDialog&)> show)
{
    s_showModal = std::move(show);
}

void frmBuild::ShowDialog(QDialog& dialog)
{
    if (s_showModal)
        s_showModal(dialog);
    else
        dialog.exec();
}

void frmBuild::LoadBuild()
{
    // Clearing first makes LoadBuild safe to call repeatedly without duplicating rows.
    m_lstMain->clear();
    const QIcon icon = style()->standardIcon(QStyle::SP_FileIcon);
    for (const QString& name : BuildConfig::ListConfigurations()) {
        // Column 0 keeps the bare name; SelectedName returns it, and PathOf turns it back into the
        // file's path for edit and delete.
        const BuildConfig::Configuration c = BuildConfig::Read(BuildConfig::PathOf(name));
        // The texts follow the header order. The "RunWhenCompiled" column shows c.RunWhenComplete,
        // and CaptureOutput has no column.
        auto* row = new QTreeWidgetItem(m_lstMain, QStringList{name, c.Extension, c.Language, c.Compile,
                                                               c.Variables, c.InputForOutput,
                                                               c.RunWhenComplete});
        row->setIcon(0, icon);
    }
}

QString frmBuild::SelectedName() const
{
    const QList<QTreeWidgetItem*> selected = m_lstMain->selectedItems();
    // Only the first selected row counts, and only its column 0.
    return selected.isEmpty() ? QString() : selected.first()->text(0);
}

void frmBuild::cmdNew_Click()
{
    frmAddBuild dialog(this, this);
    dialog.AddNew();
    ShowDialog(dialog);
}

void frmBuild::cmdEdit_Click()
{
    QString name = SelectedName();
    // Edit with no selected row does nothing.
    if (name.isEmpty())
        return;
    frmAddBuild dialog(this, this);
    dialog.edit(name);
    ShowDialog(dialog);
}

// At once, without a question: the list shows what is left.
void frmBuild::cmdDel_Click()
{
    const QString name = SelectedName();
    if (name.isEmpty())
        return;
    // The result of remove is not checked; the reload below shows whatever the folder now holds.
    QFile::remove(BuildConfig::PathOf(name));
    LoadBuild();
}

// Close rejects the dialog.
void frmBuild::cmdExit_Click() { reject(); }
