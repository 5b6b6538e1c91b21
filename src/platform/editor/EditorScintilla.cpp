#include "platform/editor/EditorScintilla.h"

#include <new>

#include "platform/Steps.h"

namespace platform {

EditorScintilla::EditorScintilla(QWidget* parent, RoomForPaste roomForPaste)
    : QsciScintilla(parent), roomForPaste(std::move(roomForPaste))
{
}

// Running short of memory in the editor (a key, a paste, a drop, a paint) ends the event, and
// the user is told, rather than ending the program with every open document: the exception
// would otherwise reach Qt's event loop, which cannot pass it on.
bool EditorScintilla::event(QEvent* event)
{
    bool handled = true;
    runStep([&] { handled = QsciScintilla::event(event); });
    return handled;
}

bool EditorScintilla::viewportEvent(QEvent* event)
{
    bool handled = true;
    runStep([&] { handled = QsciScintilla::viewportEvent(event); });
    return handled;
}

QByteArray EditorScintilla::fromMimeData(const QMimeData* source, bool& rectangular) const
{
    // Asked for the text before anything of the paste or drop is done: a text the memory left
    // cannot hold goes no further, and the document stays as it was, selection and all. Past
    // this point an allocation that fails could leave the paste half done.
    QByteArray bytes = QsciScintilla::fromMimeData(source, rectangular);
    // Made from a string, the bytes keep room for three a character, and the paste holds them
    // to its end: the room goes back first.
    bytes.squeeze();
    if (!roomForPaste(bytes, rectangular))
        throw std::bad_alloc();
    return bytes;
}

} // namespace platform
