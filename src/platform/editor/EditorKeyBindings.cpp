/*
 * Keeps each editor's QScintilla command set in step with a list of active key bindings. A fixed
 * table pairs each built-in command number with one key and the standard QScintilla command that
 * carries it out. builtInBindings turns the table into KeyBindings. applyBindings walks the table
 * again: it binds a row's key to its command when the same number and key are in the active list,
 * and unbinds the key otherwise.
 */
#include "platform/editor/EditorKeyBindings.h"

#include <Qsci/qscicommand.h>
#include <Qsci/qscicommandset.h>
#include <Qsci/qsciscintilla.h>

#include "platform/editor/EditorCommands.h"

namespace platform::editorkeys {

namespace {

struct BuiltIn {
    int command;
    int key;
    QsciCommand::Command action;
};

using namespace editorcommands;

// Cut and copy each appear twice, with different keys for the same QScintilla command. Each row is
// bound or unbound on its own, and one command can hold both keys in its two slots.
const BuiltIn kBuiltIns[] = {
    {Undo, (Qt::CTRL | Qt::Key_Z).toCombined(), QsciCommand::Undo},
    {Redo, (Qt::CTRL | Qt::Key_Y).toCombined(), QsciCommand::Redo},
    {Cut, (Qt::CTRL | Qt::Key_X).toCombined(), QsciCommand::SelectionCut},
    {Copy, (Qt::CTRL | Qt::Key_C).toCombined(), QsciCommand::SelectionCopy},
    {SelectAllKey, (Qt::CTRL | Qt::Key_A).toCombined(), QsciCommand::SelectAll},
    {CutAlternate, (Qt::SHIFT | Qt::Key_Delete).toCombined(), QsciCommand::SelectionCut},
    {CopyAlternate, (Qt::CTRL | Qt::Key_Insert).toCombined(), QsciCommand::SelectionCopy},
};

// A row counts as active only when both its command number and its key match. The same command
// bound to another key leaves the built-in key unbound.
bool isActive(const BuiltIn& b, const QList<KeyBinding>& active)
{
    for (const KeyBinding& k : active)
        if (k.command == b.command && combinedKey(k.key) == b.key)
            return true;
    return false;
}

void bind(QsciCommand* cmd, int key)
{
    // A key already held in either slot is left alone, so applying the same list twice changes
    // nothing.
    if (cmd->key() == key || cmd->alternateKey() == key)
        return;
    // The key goes into the first free slot, primary first; with both slots taken, the alternate
    // key is replaced.
    if (cmd->key() == 0)
        cmd->setKey(key);
    else if (cmd->alternateKey() == 0)
        cmd->setAlternateKey(key);
    else
        cmd->setAlternateKey(key);
}

void unbind(QsciCommand* cmd, int key)
{
    // Only a slot holding this very key is cleared, so a different key in the other slot stays.
    if (cmd->key() == key)
        cmd->setKey(0);
    if (cmd->alternateKey() == key)
        cmd->setAlternateKey(0);
}

} // namespace

QList<KeyBinding> builtInBindings()
{
    QList<KeyBinding> list;
    for (const BuiltIn& b : kBuiltIns)
        list.append(KeyBinding{b.command, QKeySequence(b.key)});
    return list;
}

void applyBindings(QsciScintilla* sci, const QList<KeyBinding>& active)
{
    QsciCommandSet* set = sci->standardCommands();
    for (const BuiltIn& b : kBuiltIns) {
        QsciCommand* cmd = set->find(b.action);
        // A command the set does not have is passed over.
        if (!cmd)
            continue;
        if (isActive(b, active))
            bind(cmd, b.key);
        else
            unbind(cmd, b.key);
    }
}

int combinedKey(const QKeySequence& key)
{
    // Only the first key of a multi-key sequence is used; an empty sequence gives 0, the value
    // unbind writes into a cleared slot.
    return key.isEmpty() ? 0 : key[0].toCombined();
}

} // namespace platform::editorkeys
