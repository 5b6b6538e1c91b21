#pragma once
// Editor macros: recording the editor's own recordable actions, playing them back, and the
// byte format in which a macro is exported and imported.
//
// The format is text in UTF-8, one item per line, each line ended by a line feed:
//   QVMACRO 1                       the header
//   <message> <wparam> <lparam>     an action without text (decimal numbers)
//   <message> <wparam> =<hex>       an action carrying text, the text's UTF-8 bytes in
//                                   lower-case hexadecimal ("=" alone for an empty text)
// Only the editor's recordable actions are accepted, so an imported file can never send the
// editor anything else; a search step only with the flags Find itself uses.
#include <QByteArray>
#include <QList>
#include <QObject>
#include <functional>
#include <optional>

class QsciScintilla;

namespace platform::editormacros {

struct MacroStep {
    unsigned int message = 0;
    unsigned long wParam = 0;
    long lParam = 0;
    bool hasText = false;
    QByteArray text;
    friend bool operator==(const MacroStep&, const MacroStep&) = default;
};

QByteArray encodeMacro(const QList<MacroStep>& steps);
// nullopt for bytes that are not a macro of this format.
std::optional<QList<MacroStep>> decodeMacro(const QByteArray& bytes);

// True for the actions a macro may hold; `carriesText` tells whether lParam is a text.
bool isRecordable(unsigned int message, bool* carriesText = nullptr);
// True for a step a macro may hold and play: a recordable action with the arguments it takes
// (a search only with the flags Find uses).
bool isPlayable(const MacroStep& step);

// Collects the actions of one editor between start() and stop().
class MacroRecorder : public QObject {
    Q_OBJECT
public:
    explicit MacroRecorder(QsciScintilla* sci, QObject* parent = nullptr);
    void start();
    QList<MacroStep> stop();
    bool recording() const { return active; }

private:
    void record(unsigned int message, unsigned long wParam, void* lParam);
    QsciScintilla* sci;
    QList<MacroStep> steps;
    bool active = false;
};

// What a step adds to the text: bytes, and line ends among them.
struct Growth {
    qint64 bytes = 0;
    qint64 lineEnds = 0;
};

// Runs the steps on the editor as one undoable action, each position a step carries held to
// the text. Before a step that may make the text longer, fits is asked whether the text can
// grow by the most the step could add (with what the small steps before it added since the
// last question); when it cannot, the macro stops there, the steps played so far staying
// played, and the result is false.
bool playMacro(QsciScintilla* sci, const QList<MacroStep>& steps,
               const std::function<bool(const Growth&)>& fits);

} // namespace platform::editormacros
