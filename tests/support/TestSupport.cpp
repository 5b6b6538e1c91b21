#include "support/TestSupport.h"

#include <QTest>

namespace TestSupport {

void doubleClick(QWidget* widget, QPoint pos, Qt::MouseButton button)
{
    if (pos == QPoint(-1, -1))
        pos = widget->rect().center();
    QTest::mousePress(widget, button, Qt::NoModifier, pos);
    QTest::mouseRelease(widget, button, Qt::NoModifier, pos);
    QTest::mouseDClick(widget, button, Qt::NoModifier, pos);
    QTest::mouseRelease(widget, button, Qt::NoModifier, pos);
}

} // namespace TestSupport
