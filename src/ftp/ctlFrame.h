#pragma once
// A panel drawn as a raised frame: white along its left and top edges, the button-shadow
// colour one pixel inside its right and bottom edges. Other controls sit on it.
#include <QWidget>

class ctlFrame : public QWidget {
    Q_OBJECT
public:
    explicit ctlFrame(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
