/*
 * Keeps one installed Environment in a function-local static. environment() installs the
 * process-backed one when none is set, so after setEnvironment(nullptr) the next call falls back
 * to it.
 */
#include "platform/Environment.h"

#include <QDir>
#include <QProcessEnvironment>

namespace platform {
namespace {

class ProcessEnvironment : public Environment {
public:
    QString homeFolder() const override { return QDir::homePath(); }
    std::optional<QString> variable(const QString& name) const override
    {
        const QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // contains() tells an unset variable from one set to an empty string; value() alone would
        // return both as empty.
        if (!env.contains(name))
            return std::nullopt;
        return env.value(name);
    }
};

std::unique_ptr<Environment>& installed()
{
    static std::unique_ptr<Environment> current;
    return current;
}

} // namespace

Environment& environment()
{
    if (!installed())
        installed() = std::make_unique<ProcessEnvironment>();
    return *installed();
}

void setEnvironment(std::unique_ptr<Environment> replacement)
{
    installed() = std::move(replacement);
}

} // namespace platform
