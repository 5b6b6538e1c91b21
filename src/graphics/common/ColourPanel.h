#pragma once
// A plain box that shows one colour number: the bars, placeholders and covers of the graphics
// tools. It holds no text and handles no event of its own: a click on it goes to the form, as on
// any control without a handler. A cover that clicks must pass through to the cells beneath
// sets Qt::WA_TransparentForMouseEvents.
#include <QWidget>

class ColourPanel : public QWidget {
    Q_OBJECT
public:
    ColourPanel(quint32 colour, bool bordered, QWidget* parent);

    quint32 colour() const { return m_colour; }
    void setColour(quint32 colour);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    quint32 m_colour;
    bool m_bordered;
};
