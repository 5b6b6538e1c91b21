#pragma once
// The document tab strip: a tab bar whose tabs carry a key ("key" followed by the slot
// number) and which reports mouse presses and releases after the bar has handled them, so
// the handlers see the tab the press selected.
#include <QTabBar>

class DocTabStrip : public QTabBar {
    Q_OBJECT
public:
    explicit DocTabStrip(QWidget* parent = nullptr);

    // Captions are shown as given: an "&" in a file name is a character, never an access key.
    void InsertTab(int index, const QString& key, const QString& caption, const QIcon& image);
    void SetCaption(int index, const QString& caption);
    QString Key(int index) const;
    int IndexOfKey(const QString& key) const;
    // The key of the selected tab, "" when none.
    QString SelectedKey() const;

signals:
    void MouseDown(Qt::MouseButton button);
    void MouseUp(Qt::MouseButton button, const QPoint& globalPos);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    // The selected tab is the active document's; the wheel selects no other.
    void wheelEvent(QWheelEvent* event) override;
};
