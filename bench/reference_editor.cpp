// The bare reference of the start-up benchmark: a QScintilla editor with Scintilla's FreeBASIC
// lexer in a window of its own, opening the file named on its command line, if any, as the
// program opens a named file at start. It reports its first show as the program does.
#include <QApplication>
#include <QFile>

#include "BareEditor.h"
#include "platform/StartupReport.h"

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QsciScintilla editor;
    bench::setUpBareEditor(editor);
    if (argc > 1) {
        QFile file(QFile::decodeName(argv[1]));
        if (!file.open(QIODevice::ReadOnly))
            return 1;
        bench::loadIntoBareEditor(editor, file.readAll());
    }
    editor.show();
    platform::reportFirstShowIfAsked(&editor);
    return app.exec();
}
