#include "platform/Shell.h"

// Placeholder until the process layer lands: every start fails cleanly.
namespace platform {
namespace {
class QtShell : public Shell {
public:
    bool openDefault(const QString&) override { return false; }
    int startDetached(const StartRequest&) override { return kStartOtherFailure; }
};
} // namespace

std::unique_ptr<Shell> createQtShell() { return std::make_unique<QtShell>(); }

QStringList splitParameters(const QString& parameters, QString*) { return parameters.split(' ', Qt::SkipEmptyParts); }

} // namespace platform
