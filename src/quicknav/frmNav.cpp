#include "quicknav/frmNav.h"

#include <QLabel>
#include <QTabBar>
#include <QTreeWidget>
#include <QVBoxLayout>

frmNav::frmNav(QWidget* parent) : QWidget(parent)
{
    setObjectName("frmNav");
    setWindowTitle("Quick Nav");
    m_tbs = new QTabBar(this);
    m_tbs->setObjectName("Tbs");
    m_tbs->setExpanding(false);
    m_tbs->addTab("Explorer    ");
    m_tags = new QTreeWidget(this);
    m_tags->setObjectName("TagsD");
    m_tags->setHeaderHidden(true);
    m_tags->hide();
    m_project = new QTreeWidget(this);
    m_project->setObjectName("tvMain");
    m_project->setHeaderHidden(true);
    m_project->hide();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(m_tbs);
    // The explorer page: its folder and file lists come with the Quick Nav work.
    auto* explorer = new QWidget(this);
    explorer->setObjectName("picExplorer");
    layout->addWidget(explorer, 1);
    setMinimumWidth(160);
}

void frmNav::SelectTab(int number)
{
    if (number >= 1 && number <= m_tbs->count())
        m_tbs->setCurrentIndex(number - 1);
}
