#pragma once
// File-type registrations in the program's registry store, for the File Associations dialog.
// Keys are written as the shell's classes root would hold them: ".txt" names the type key
// "txtfile", which carries the description, the icon, the default verb and its command. The
// store makes a key with its first value, so no key is created empty. No caller checks a store
// result: a write that fails leaves the value as it was.
#include <QString>

namespace modFile {

// One registration of extension (given without its dot). When saveOld is true, the command,
// icon and default verb it replaces are first remembered in section "Reg" of reg.ini. An empty
// action stands for the shell's own default verb: the type then names no default verb, and the
// command goes under "open". The results of the shell-new and quick-view steps are ignored;
// the result is always true.
bool RegisterFileType(const QString& extension, const QString& description, const QString& icon,
                      const QString& action, const QString& command, bool shellNew,
                      bool quickView, bool saveOld);
// The extension's "ShellNew" key: on gives it an empty "NullFile" value, off deletes it.
// False when the store reports a failure (deleting a key that is not there counts as one).
bool SetShellNew(const QString& extension, bool on);
// The type key's "QuickView" key: on sets it to "*", off deletes it.
bool SetQuickView(const QString& extension, bool on);

// The named value of key\subkey (the empty name is the key's default value), up to its first
// NUL character; "" when the key or the value is missing.
QString GetRegValue(const QString& key, const QString& subkey, const QString& valueName);
// Sets the named value of key\subkey, making the key when needed.
void SetRegValue(const QString& key, const QString& subkey, const QString& valueName,
                 const QString& data);
// Deletes key with its sub-keys.
void DeleteRegKey(const QString& key);

// reg.ini in the program's folder: the families' tick states and the replaced values.
QString RegIniPath();

} // namespace modFile
