#pragma once
// The Quick Nav panel, docked under the key "frmNav": a tab strip of pages (the explorer page
// first) with the tag tree and the project tree behind it.
#include <QWidget>

class QTabBar;
class QTreeWidget;

class frmNav : public QWidget {
    Q_OBJECT
public:
    explicit frmNav(QWidget* parent = nullptr);

    QTabBar* Tbs() const { return m_tbs; }
    QTreeWidget* TagsD() const { return m_tags; }
    QTreeWidget* tvMain() const { return m_project; }

    // Selects the page tab with this 1-based number when the strip has it.
    void SelectTab(int number);

private:
    QTabBar* m_tbs;
    QTreeWidget* m_tags;
    QTreeWidget* m_project;
};
