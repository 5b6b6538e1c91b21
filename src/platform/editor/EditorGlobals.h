#pragma once
// The editor library's process-wide state: language definitions, key bindings that apply to
// every editor control (existing and created later), and the ten macro slots.
#include <QByteArray>
#include <QKeySequence>
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

namespace platform {

class EditorControl;

// A language as a .lng record describes it. Word lists are separated by blanks or line breaks.
struct LanguageDefinition {
    QString name;
    QString keywords;            // DefinitionText2
    QString operators;           // DefinitionText3
    QString LineCommentMarker;   // the line comment
    QString blockCommentStart;   // DefinitionText5
    QString blockCommentEnd;     // DefinitionText6
    QString lineComment2;        // DefinitionText7
    QString stringDelimiters;    // DefinitionText8
    QString escapeChar;          // DefinitionText9
    QString scopeBegin;          // DefinitionText10
    QString scopeEnd;            // DefinitionText12
    QString tagElements;         // DefinitionText13
    QString tagAttributes;       // DefinitionText14
    QString tagEntities;         // DefinitionText15
    int style = 0;               // DefinitionStyle: 0 procedural, 1 tag-based
    bool caseSensitive = false;  // DefinitionSwitch
    // Numbers may also be written $ followed by hexadecimal or % followed by binary digits.
    bool prefixedNumbers = false;
};

struct KeyBinding {
    int command = 0;
    QKeySequence key;
};

class EditorGlobals {
public:
    static EditorGlobals& instance();

    void RegisterLanguageDefinition(const QString& name, const LanguageDefinition& definition);
    std::optional<LanguageDefinition> FindLanguageDefinition(const QString& name) const;
    QStringList LanguageNames() const;

    int CountCommandKeys(int command) const;
    KeyBinding GetCommandKey(int command, int n) const;
    void RemoveKeyBinding(const KeyBinding& binding);

    // Bytes of macro 0..9; empty for an empty slot.
    QByteArray ExportMacro(int index) const;
    bool ImportMacro(int index, const QByteArray& bytes);

    // Restores the built-in bindings, languages and empty macros, and forgets the last search
    // and any stand-in for an assistive tool (tests).
    void reset();

    // The bindings still held (the editors keep their command sets in step with them).
    QList<KeyBinding> activeBindings() const;
    // Every editor control registers itself while it exists.
    void attachEditor(EditorControl* editor);
    void detachEditor(EditorControl* editor);

    // Macro recording runs in one editor at a time.
    EditorControl* recordingEditor() const;
    void setRecordingEditor(EditorControl* editor);
    // Stores a finished recording in the lowest empty slot (slot 0 when all hold macros);
    // returns the slot.
    int storeRecordedMacro(const QByteArray& bytes);

    EditorGlobals(const EditorGlobals&) = delete;
    EditorGlobals& operator=(const EditorGlobals&) = delete;

private:
    EditorGlobals();
    ~EditorGlobals();
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace platform
