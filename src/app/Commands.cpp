/*
 * Answers questions about the command table by scanning Table() in table order: finding a row by
 * item name or by key, listing a toolbar's buttons in place order, listing a group's members, and
 * listing every name or key. Each returned pointer points into the static table, which is never
 * changed after it is built, so the pointers stay valid for the whole run.
 */
#include "app/Commands.h"

#include <algorithm>

namespace Commands {

const Command* FindItem(const QString& name)
{
    // An empty name finds nothing rather than any row whose name is empty.
    if (name.isEmpty())
        return nullptr;
    for (const Command& row : Table())
        if (row.kind != Kind::Key && row.item == name)
            return &row;
    return nullptr;
}

const Command* FindKey(const QString& key)
{
    // Most item rows have an empty key, so an empty key must find nothing rather than the first of
    // them.
    if (key.isEmpty())
        return nullptr;
    for (const Command& row : Table())
        if (row.key == key)
            return &row;
    return nullptr;
}

std::vector<const Command*> Buttons(Bar bar)
{
    std::vector<const Command*> buttons;
    for (const Command& row : Table())
        if (row.bar == bar && row.button > 0)
            buttons.push_back(&row);
    // stable_sort keeps table order among equal places; the standard bar's places 1 to 23 come
    // from both menu rows and key rows.
    std::stable_sort(buttons.begin(), buttons.end(),
                     [](const Command* a, const Command* b) { return a->button < b->button; });
    return buttons;
}

QStringList GroupMembers(Group group, bool beforeLanguage)
{
    QStringList members;
    bool pastLanguage = false;
    for (const Command& row : Table()) {
        if (row.kind == Kind::Menu && row.item == QLatin1String("language"))
            pastLanguage = true;
        if (!(row.groups & group))
            continue;
        if (group == DocumentMenus) {
            // With beforeLanguage true, rows are skipped once pastLanguage is set; with false,
            // they are skipped until it is set.
            if (pastLanguage != !beforeLanguage)
                continue;
            members << row.item;
        } else {
            members << row.key;
        }
    }
    return members;
}

QStringList AllItemNames()
{
    QStringList names;
    for (const Command& row : Table())
        if (!row.item.isEmpty())
            names << row.item;
    return names;
}

QStringList AllKeys()
{
    QStringList keys;
    for (const Command& row : Table())
        if (!row.key.isEmpty())
            keys << row.key;
    return keys;
}

} // namespace Commands
