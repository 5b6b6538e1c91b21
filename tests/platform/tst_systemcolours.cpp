// Colour numbers: plain &HBBGGRR& colours and the system colours &H800000nn&, one table for the
// editor and the graphics tools.
#include "graphics/common/CellColour.h"
#include "platform/SystemColours.h"
#include "platform/editor/EditorColours.h"

#include <QApplication>
#include <QPalette>
#include <QTest>

using namespace platform;

class tst_SystemColours : public QObject {
    Q_OBJECT
private slots:
    void systemColoursAsThePaletteRole_data()
    {
        QTest::addColumn<quint32>("number");
        QTest::addColumn<int>("group");
        QTest::addColumn<int>("role");
        QTest::newRow("window background") << 0x80000005u << int(QPalette::Active) << int(QPalette::Base);
        QTest::newRow("window frame") << 0x80000006u << int(QPalette::Active) << int(QPalette::Shadow);
        QTest::newRow("window text") << 0x80000008u << int(QPalette::Active) << int(QPalette::Text);
        QTest::newRow("inactive caption") << 0x80000003u << int(QPalette::Active) << int(QPalette::Dark);
        QTest::newRow("grey text") << 0x80000011u << int(QPalette::Disabled) << int(QPalette::Text);
        QTest::newRow("button text") << 0x80000012u << int(QPalette::Active) << int(QPalette::ButtonText);
        QTest::newRow("tooltip background") << 0x80000018u << int(QPalette::Active) << int(QPalette::ToolTipBase);
        QTest::newRow("an index without a part") << 0x80000063u << int(QPalette::Active) << int(QPalette::Window);
    }
    void systemColoursAsThePaletteRole()
    {
        QFETCH(quint32, number);
        QFETCH(int, group);
        QFETCH(int, role);
        // A palette whose every role has a colour of its own, so a wrong role shows.
        QPalette palette;
        int shade = 1;
        for (int g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
            for (int r = 0; r < QPalette::NColorRoles; ++r)
                palette.setColor(QPalette::ColorGroup(g), QPalette::ColorRole(r), QColor::fromRgb(shade++ * 997 % 0xFFFFFF));
        const QColor expected = palette.color(QPalette::ColorGroup(group), QPalette::ColorRole(role));
        QVERIFY(isSystemColour(number));
        QCOMPARE(colourOf(number, palette), expected);
        // The graphics tools and the editor draw the same colour for the same number.
        QCOMPARE(graphics::displayColour(number, palette), expected);
        QApplication::setPalette(palette);
        QCOMPARE(editorcolours::toColor(qint32(number), Qt::magenta), expected);
        QApplication::setPalette(QPalette());
    }

    void plainColoursAndTheEditorsDefault()
    {
        QPalette palette;
        QCOMPARE(colourOf(0x0000FFu, palette), QColor(255, 0, 0));
        QCOMPARE(colourOf(0x804020u, palette), QColor(0x20, 0x40, 0x80));
        QCOMPARE(colourNumber(QColor(0x20, 0x40, 0x80)), 0x804020u);
        QVERIFY(!isSystemColour(0x00FFFFFFu));
        QVERIFY(!isSystemColour(0xFFFFFFFFu));
        // -1 is no system colour: the editor draws the element's own default for it.
        QCOMPARE(editorcolours::toColor(-1, Qt::magenta), QColor(Qt::magenta));
        QCOMPARE(graphics::kWindowFrame, 0x80000006u);
        QCOMPARE(graphics::kWindowBackground, 0x80000005u);
    }
};

QTEST_MAIN(tst_SystemColours)
#include "tst_systemcolours.moc"
