/*
 * Holds the single process-wide set of language definitions, key bindings, ten macro slots,
 * attached editors and the one editor recording a macro. Editors attach when created and detach
 * when destroyed. Every change to the bindings, including reset, is pushed into each attached
 * editor's Scintilla through applyBindings, so existing and later editors share one command set.
 * Macro slots are filled by import or by storing a finished recording, and export reads them back.
 */
#include "platform/editor/EditorGlobals.h"

#include <QMap>
#include <QPointer>
#include <array>

#include "platform/editor/EditorAccessible.h"
#include "platform/editor/EditorControl.h"
#include "platform/editor/EditorImpl.h"
#include "platform/editor/EditorKeyBindings.h"
#include "platform/editor/EditorLexers.h"
#include "platform/editor/EditorMacros.h"
#include "platform/editor/EditorSearch.h"

namespace platform {

struct EditorGlobals::Impl {
    // Keyed by the lower-cased name: language names are matched ignoring case.
    QMap<QString, LanguageDefinition> languages;
    // The names in registration order, each with the spelling it was first registered with; the
    // map's keys are lower-cased.
    QStringList names;
    QList<KeyBinding> bindings;
    std::array<QByteArray, 10> macros;
    QList<EditorControl*> editors;
    // A QPointer, so it reads null once the recording editor is destroyed, even if detachEditor
    // was not reached.
    QPointer<EditorControl> recorder;
};

EditorGlobals& EditorGlobals::instance()
{
    // A function-local static, built on the first call and shared from then on.
    static EditorGlobals globals;
    return globals;
}

EditorGlobals::EditorGlobals() : d(std::make_unique<Impl>())
{
    // reset in the constructor gives the built-in language and bindings before any caller asks.
    reset();
}

EditorGlobals::~EditorGlobals() = default;

void EditorGlobals::reset()
{
    d->languages.clear();
    d->names.clear();
    // After the clear, "basic" is registered again, so it is always the first name listed.
    RegisterLanguageDefinition(QStringLiteral("basic"), editorlexers::batariBasicDefinition());
    d->bindings = editorkeys::builtInBindings();
    for (QByteArray& m : d->macros)
        m.clear();
    d->recorder = nullptr;
    editorsearch::resetSearchState();
    editoraccessible::setListener({});
    // Editors already attached receive the restored built-in bindings at once.
    for (EditorControl* e : d->editors)
        editorkeys::applyBindings(e->d->sci, d->bindings);
}

void EditorGlobals::RegisterLanguageDefinition(const QString& name,
                                               const LanguageDefinition& definition)
{
    const QString key = name.toLower();
    // A name already known in any letter case is not listed again. For example, registering
    // "Basic" after "basic" keeps "basic" in the list, while the stored definition's name becomes
    // "Basic".
    if (!d->languages.contains(key))
        d->names.append(name);
    LanguageDefinition stored = definition;
    stored.name = name;
    d->languages.insert(key, stored);
}

std::optional<LanguageDefinition> EditorGlobals::FindLanguageDefinition(const QString& name) const
{
    const auto it = d->languages.constFind(name.toLower());
    if (it == d->languages.constEnd())
        return std::nullopt;
    return *it;
}

QStringList EditorGlobals::LanguageNames() const
{
    return d->names;
}

int EditorGlobals::CountCommandKeys(int command) const
{
    int n = 0;
    for (const KeyBinding& b : d->bindings)
        if (b.command == command)
            ++n;
    return n;
}

// Returns the n-th binding for the command, counting from 0; n only counts down on matches, so n =
// 1 gives the second match. With no such binding, the result carries the command and an empty key
// sequence.
KeyBinding EditorGlobals::GetCommandKey(int command, int n) const
{
    for (const KeyBinding& b : d->bindings)
        if (b.command == command && n-- == 0)
            return b;
    return KeyBinding{command, QKeySequence()};
}

void EditorGlobals::RemoveKeyBinding(const KeyBinding& binding)
{
    // Keys are compared through combinedKey, and every binding with the same command and key is
    // removed, not only the first.
    const int key = editorkeys::combinedKey(binding.key);
    const auto removed = d->bindings.removeIf([&](const KeyBinding& b) {
        return b.command == binding.command && editorkeys::combinedKey(b.key) == key;
    });
    // If nothing was removed, the editors are not rebound.
    if (removed == 0)
        return;
    for (EditorControl* e : d->editors)
        editorkeys::applyBindings(e->d->sci, d->bindings);
}

QByteArray EditorGlobals::ExportMacro(int index) const
{
    // An index outside 0..9 reads the same as an empty slot.
    if (index < 0 || index >= int(d->macros.size()))
        return {};
    return d->macros[size_t(index)];
}

bool EditorGlobals::ImportMacro(int index, const QByteArray& bytes)
{
    if (index < 0 || index >= int(d->macros.size()))
        return false;
    // Empty bytes clear the slot, and this counts as success.
    if (bytes.isEmpty()) {
        d->macros[size_t(index)].clear();
        return true;
    }
    const auto steps = editormacros::decodeMacro(bytes);
    // Bytes that do not decode, or that decode to no steps, return false and leave the slot as it
    // was.
    if (!steps || steps->isEmpty())
        return false;
    // Stored re-encoded, so an export gives the canonical bytes of what was imported.
    d->macros[size_t(index)] = editormacros::encodeMacro(*steps);
    return true;
}

QList<KeyBinding> EditorGlobals::activeBindings() const
{
    return d->bindings;
}

void EditorGlobals::attachEditor(EditorControl* editor)
{
    d->editors.append(editor);
    editorkeys::applyBindings(editor->d->sci, d->bindings);
}

void EditorGlobals::detachEditor(EditorControl* editor)
{
    d->editors.removeAll(editor);
    // Detaching the recording editor also ends its claim on recording.
    if (d->recorder == editor)
        d->recorder = nullptr;
}

EditorControl* EditorGlobals::recordingEditor() const
{
    return d->recorder;
}

void EditorGlobals::setRecordingEditor(EditorControl* editor)
{
    d->recorder = editor;
}

int EditorGlobals::storeRecordedMacro(const QByteArray& bytes)
{
    // slot starts at 0, so when all ten slots hold macros, slot 0 is overwritten.
    int slot = 0;
    for (int i = 0; i < int(d->macros.size()); ++i) {
        if (d->macros[size_t(i)].isEmpty()) {
            slot = i;
            break;
        }
    }
    // A recording is stored as given, unlike ImportMacro, which re-encodes.
    d->macros[size_t(slot)] = bytes;
    return slot;
}

} // namespace platform
