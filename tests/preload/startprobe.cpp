// Watches the program's own start-up from inside (loaded with LD_PRELOAD): what it does to the
// process's environment and locale while fontconfig's warm-up thread runs, from the thread's
// start to the join that ends it. glibc marks setenv and setlocale unsafe beside other threads,
// and fontconfig reads both while it parses its configuration.
//
// When that thread has been joined, the probe writes to the file QUENVO_PROBE_REPORT names one
// line per call that changed the environment meanwhile (but for taking out its last entry,
// which moves no other), and per call that set the locale while the thread read by the
// process's locale (with a locale of its own, the thread reads none of it); "none" when there
// was none. Without a warm-up thread the file is never written.
#include <atomic>
#include <clocale>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <locale.h>
#include <pthread.h>
#include <unistd.h>

namespace {

enum class Kind { Created, FontsRead, Environment, Locale };

struct Event {
    Kind kind;
    pthread_t thread;     // Created: the new thread; otherwise the calling thread
    bool ownLocale;       // FontsRead: the thread read fontconfig on a locale of its own
    char what[200];
};

constexpr int kMaxEvents = 4096;
Event g_events[kMaxEvents];
std::atomic<int> g_count{0};

template <class F> F real(const char* name)
{
    return reinterpret_cast<F>(::dlsym(RTLD_NEXT, name));
}

void record(Kind kind, pthread_t thread, bool ownLocale, const char* format, ...)
{
    const int n = g_count.fetch_add(1);
    if (n >= kMaxEvents)
        return;
    Event& e = g_events[n];
    e.kind = kind;
    e.thread = thread;
    e.ownLocale = ownLocale;
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(e.what, sizeof e.what, format, arguments);
    va_end(arguments);
}

const char* categoryName(int category)
{
    switch (category) {
    case LC_ALL: return "LC_ALL";
    case LC_CTYPE: return "LC_CTYPE";
    case LC_NUMERIC: return "LC_NUMERIC";
    case LC_COLLATE: return "LC_COLLATE";
    case LC_MONETARY: return "LC_MONETARY";
    case LC_TIME: return "LC_TIME";
    case LC_MESSAGES: return "LC_MESSAGES";
    default: return "another category";
    }
}

// Called once the warm-up thread has been joined: what happened between its start and now.
void report(pthread_t warmUp)
{
    const char* path = std::getenv("QUENVO_PROBE_REPORT");
    if (!path)
        return;
    const int end = g_count.load();
    int start = -1;
    bool ownLocale = false;
    for (int i = 0; i < end && i < kMaxEvents; ++i) {
        if (g_events[i].kind == Kind::Created && pthread_equal(g_events[i].thread, warmUp))
            start = i;
        if (g_events[i].kind == Kind::FontsRead && pthread_equal(g_events[i].thread, warmUp))
            ownLocale = g_events[i].ownLocale;
    }
    const int fd = ::open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return;
    int found = 0;
    for (int i = start + 1; i < end && i < kMaxEvents; ++i) {
        const Event& e = g_events[i];
        if (pthread_equal(e.thread, warmUp))
            continue;
        if (e.kind == Kind::Environment || (e.kind == Kind::Locale && !ownLocale)) {
            ::dprintf(fd, "%s while the fontconfig thread ran\n", e.what);
            ++found;
        }
    }
    if (start < 0)
        ::dprintf(fd, "the fontconfig thread's start was not seen\n");
    else if (found == 0)
        ::dprintf(fd, "none\n");
    ::close(fd);
}

// Taking out the environment's last entry moves no other entry: a reader beside it sees every
// other variable where it was.
bool removesOnlyLastEntry(const char* name)
{
    const std::size_t length = std::strlen(name);
    int last = -1;
    int found = 0;
    for (int i = 0; environ && environ[i]; ++i) {
        if (std::strncmp(environ[i], name, length) == 0 && environ[i][length] == '=') {
            ++found;
            last = i;
        }
    }
    return found == 0 || (found == 1 && environ[last + 1] == nullptr);
}

} // namespace

extern "C" {

int pthread_create(pthread_t* thread, const pthread_attr_t* attributes, void* (*routine)(void*), void* argument)
{
    static const auto next = real<int (*)(pthread_t*, const pthread_attr_t*, void* (*)(void*), void*)>("pthread_create");
    const int result = next(thread, attributes, routine, argument);
    if (result == 0)
        record(Kind::Created, *thread, false, "thread started");
    return result;
}

int pthread_join(pthread_t thread, void** value)
{
    static const auto next = real<int (*)(pthread_t, void**)>("pthread_join");
    const int result = next(thread, value);
    for (int i = 0; i < g_count.load() && i < kMaxEvents; ++i) {
        if (g_events[i].kind == Kind::FontsRead && pthread_equal(g_events[i].thread, thread)) {
            report(thread);
            break;
        }
    }
    return result;
}

int FcInit(void)
{
    static const auto next = real<int (*)(void)>("FcInit");
    const bool own = ::uselocale(locale_t(0)) != LC_GLOBAL_LOCALE;
    record(Kind::FontsRead, pthread_self(), own, "FcInit");
    return next();
}

int setenv(const char* name, const char* value, int overwrite)
{
    static const auto next = real<int (*)(const char*, const char*, int)>("setenv");
    record(Kind::Environment, pthread_self(), false, "setenv(\"%s\", \"%s\")", name, value);
    return next(name, value, overwrite);
}

int unsetenv(const char* name)
{
    static const auto next = real<int (*)(const char*)>("unsetenv");
    if (!removesOnlyLastEntry(name))
        record(Kind::Environment, pthread_self(), false, "unsetenv(\"%s\")", name);
    return next(name);
}

int putenv(char* text)
{
    static const auto next = real<int (*)(char*)>("putenv");
    record(Kind::Environment, pthread_self(), false, "putenv(\"%s\")", text);
    return next(text);
}

int clearenv(void)
{
    static const auto next = real<int (*)(void)>("clearenv");
    record(Kind::Environment, pthread_self(), false, "clearenv()");
    return next();
}

char* setlocale(int category, const char* locale)
{
    static const auto next = real<char* (*)(int, const char*)>("setlocale");
    if (locale)
        record(Kind::Locale, pthread_self(), false, "setlocale(%s, \"%s\")", categoryName(category), locale);
    return next(category, locale);
}

} // extern "C"
