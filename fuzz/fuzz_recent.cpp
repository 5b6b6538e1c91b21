// The recent-files file on arbitrary bytes: a file that holds a whole record is the list, and
// written back it reads as the same list; anything shorter leaves the list as it was.
#include <QAction>

#include "FuzzSupport.h"
#include "app/modRecent.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzsupport::start("fuzz_recent", true, {"temp"});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static std::array<QAction*, 6> items = [] {
        std::array<QAction*, 6> made{};
        for (QAction*& item : made)
            item = new QAction;
        return made;
    }();
    modApp::SetRecentMenu(items);
    modApp::RecentFiles = {};
    fuzzsupport::writeInput(QStringLiteral("temp/recent.rct"), fuzzsupport::bytesOf(data, size));
    if (!modApp::LoadRecentFiles()) {
        if (modApp::RecentFiles.entries != modApp::RecentFilesInfo{}.entries)
            std::abort();
        return 0;
    }
    const modApp::RecentFilesInfo loaded = modApp::RecentFiles;
    // The items show the entries; an item of an empty entry keeps what it showed before.
    for (int i = 0; i < 6; ++i)
        if (!loaded.entries[size_t(i)].isEmpty() && modApp::RecentMenuPath(i) != loaded.entries[size_t(i)])
            std::abort();
    fuzzsupport::writeInput(QStringLiteral("temp/recent.rct"), modApp::EncodeRecentFiles(loaded));
    modApp::RecentFiles = {};
    if (!modApp::LoadRecentFiles() || modApp::RecentFiles.entries != loaded.entries)
        std::abort();
    return 0;
}
