#pragma once
// The QScintilla widget an editor control shows. Every event the program gives the editor
// enters it here, and every paste and drop of text (Ctrl+V, Shift+Insert, a middle click, a
// macro's paste, text dropped from another program) passes it on its way into the text. It has
// no meta-object of its own: to Qt, and to the screen-reader interface made for QScintilla's
// widget, it is that widget.
#include <Qsci/qsciscintilla.h>

#include <QByteArrayView>
#include <functional>

namespace platform {

class EditorScintilla : public QsciScintilla {
public:
    // Whether the text has room for these bytes of UTF-8, as a block copied as a rectangle or
    // as a plain text.
    using RoomForPaste = std::function<bool(QByteArrayView bytes, bool rectangular)>;

    EditorScintilla(QWidget* parent, RoomForPaste roomForPaste);

    bool event(QEvent* event) override;

protected:
    bool viewportEvent(QEvent* event) override;
    QByteArray fromMimeData(const QMimeData* source, bool& rectangular) const override;

private:
    RoomForPaste roomForPaste;
};

} // namespace platform
