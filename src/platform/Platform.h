#pragma once
// The services through which the program reaches the outside world. Each accessor returns
// the Qt-backed implementation unless a test installed a fake with the matching setter.
#include <QString>
#include <memory>

namespace platform {

class Prompter;
class Clipboard;
class FileDialogs;
class PrintDialogs;
class Shell;
class Clock;
class RegistryStore;
class FtpSession;

Prompter& prompter();
Clipboard& clipboard();
FileDialogs& fileDialogs();
PrintDialogs& printDialogs();
Shell& shell();
Clock& clock();
RegistryStore& registry();
// The program's one FTP connection, shared by every window that reaches a server.
FtpSession& ftp();

// The program's name, the title of message boxes and input boxes that are given none.
QString applicationTitle();

// Install a replacement (tests); passing nullptr restores the Qt implementation.
void setPrompter(std::unique_ptr<Prompter> p);
void setClipboard(std::unique_ptr<Clipboard> p);
void setFileDialogs(std::unique_ptr<FileDialogs> p);
void setPrintDialogs(std::unique_ptr<PrintDialogs> p);
void setShell(std::unique_ptr<Shell> p);
void setClock(std::unique_ptr<Clock> p);
void setRegistry(std::unique_ptr<RegistryStore> p);
void setFtp(std::unique_ptr<FtpSession> p);

} // namespace platform
