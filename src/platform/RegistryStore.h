#pragma once
#include <memory>
// String values under keys, our stand-in for the registry: one per-user file, written
// atomically. Key names may contain "/". Tests point it at a temporary file.
#include <QString>
#include <optional>

namespace platform {

class RegistryStore {
public:
    virtual ~RegistryStore() = default;
    // nullopt when the value does not exist. An empty stored value reads as "".
    virtual std::optional<QString> value(const QString& key, const QString& name) const = 0;
    virtual bool setValue(const QString& key, const QString& name, const QString& value) = 0;
    virtual bool removeValue(const QString& key, const QString& name) = 0;
    virtual bool removeKey(const QString& key) = 0;
};

// The Qt-backed implementation the program uses.
std::unique_ptr<RegistryStore> createQtRegistryStore();

} // namespace platform
