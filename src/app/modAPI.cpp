// The shell routines: opening a file or address with its default handler, and the help.
#include "app/modAPI.h"

#include "platform/Platform.h"
#include "platform/ProgramFolder.h"
#include "platform/Shell.h"

namespace modAPI {

void ShellOpen(const QString& file, QWidget*)
{
    platform::shell().openDefault(file);
}

void ShowHelp(QWidget* owner)
{
    // A missing guide would only make the desktop show its own error.
    const QString guide = HelpGuidePath();
    if (platform::isRegularFile(guide))
        ShellOpen(guide, owner);
}

QString HelpGuidePath() { return platform::programPath(QStringLiteral("help/quenvo-guide.html")); }

QString CommandReferencePath()
{
    return platform::programPath(QStringLiteral("help/batari-basic-reference.html"));
}

} // namespace modAPI
