#pragma once
// The user's home folder and the program's environment variables, as the windows that build
// default paths and child environments read them. Tests install their own.
#include <QString>
#include <memory>
#include <optional>

namespace platform {

class Environment {
public:
    virtual ~Environment() = default;
    virtual QString homeFolder() const = 0;
    // The variable's value, nullopt when it is not set at all.
    virtual std::optional<QString> variable(const QString& name) const = 0;
};

Environment& environment();
// Install a replacement (tests); nullptr restores the process's own.
void setEnvironment(std::unique_ptr<Environment> replacement);

} // namespace platform
