// libcurl is loaded at the first FTP connection, not at start: linked in, it and the two dozen
// libraries it pulls in (TLS, Kerberos, LDAP, SSH) cost every start of the program several
// milliseconds, for a feature most sessions never use. The program is therefore not linked
// with libcurl; these definitions of the few curl functions the FTP session calls load the
// library at their first call and pass every call on to the library's own function. The
// library is a run-time dependency the package manager cannot see: when none of its files
// loads, or the one found is too old, the session's connect says which it needs (fault()).
#include "platform/CurlLibrary.h"

#include <QLibrary>
#include <QLoggingCategory>
#include <curl/curl.h>
#include <memory>
#include <mutex>
#include <vector>

#undef curl_easy_setopt

namespace {

Q_LOGGING_CATEGORY(lcCurl, "quenvo.curl")

struct CurlLibrary {
    CURLcode (*global_init)(long) = nullptr;
    CURL* (*easy_init)() = nullptr;
    CURLcode (*easy_setopt)(CURL*, CURLoption, ...) = nullptr;
    CURLcode (*easy_perform)(CURL*) = nullptr;
    void (*easy_cleanup)(CURL*) = nullptr;
    curl_slist* (*slist_append)(curl_slist*, const char*) = nullptr;
    void (*slist_free_all)(curl_slist*) = nullptr;
    bool loaded = false;
    QString inUse;  // its version and file
    QString fault;  // why none was loaded
};

template<typename Function>
bool resolve(QLibrary& library, const char* name, Function& function)
{
    function = reinterpret_cast<Function>(library.resolve(name));
    if (!function)
        qCWarning(lcCurl) << library.fileName() << "lacks" << name << library.errorString();
    return function != nullptr;
}

QString versionText(unsigned number)
{
    return QStringLiteral("%1.%2").arg(number >> 16).arg((number >> 8) & 0xFF);
}

// The library's version when it loads; "" when it does not, or cannot tell its version.
QString loadedVersion(QLibrary& file, unsigned& number)
{
    if (!file.load()) {
        qCInfo(lcCurl) << "cannot load" << file.fileName() << file.errorString();
        return QString();
    }
    curl_version_info_data* (*versionInfo)(CURLversion) = nullptr;
    if (!resolve(file, "curl_version_info", versionInfo))
        return QString();
    const curl_version_info_data* info = versionInfo(CURLVERSION_NOW);
    if (!info || !info->version)
        return QString();
    number = info->version_num;
    return QString::fromLatin1(info->version);
}

bool resolveAll(QLibrary& file, CurlLibrary& out)
{
    return resolve(file, "curl_global_init", out.global_init) && resolve(file, "curl_easy_init", out.easy_init)
        && resolve(file, "curl_easy_setopt", out.easy_setopt)
        && resolve(file, "curl_easy_perform", out.easy_perform)
        && resolve(file, "curl_easy_cleanup", out.easy_cleanup)
        && resolve(file, "curl_slist_append", out.slist_append)
        && resolve(file, "curl_slist_free_all", out.slist_free_all);
}

// The first library of names that loads, is new enough and has every function called here.
// One too old is passed over rather than used: the options it lacks would fail every
// connection with a refusal, or be dropped without a word by one that ignores them.
std::unique_ptr<CurlLibrary> loadFirst(const QStringList& names)
{
    auto out = std::make_unique<CurlLibrary>();
    QString tooOld;
    for (const QString& name : names) {
        QLibrary file(name);
        unsigned number = 0;
        const QString version = loadedVersion(file, number);
        const bool newEnough = number >= platform::curl::kMinimumVersion;
        if (!version.isEmpty() && !newEnough) {
            qCWarning(lcCurl) << file.fileName() << "is libcurl" << version << ", older than"
                              << versionText(platform::curl::kMinimumVersion);
            if (tooOld.isEmpty())
                tooOld = version;
        }
        if (version.isEmpty() || !newEnough || !resolveAll(file, *out)
            || out->global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
            file.unload();
            continue;
        }
        out->loaded = true;
        out->inUse = QStringLiteral("%1 (%2)").arg(version, name);
        return out;
    }
    out->fault = QStringLiteral("The FTP client needs libcurl %1 or newer (%2); ")
                     .arg(versionText(platform::curl::kMinimumVersion), names.join(QStringLiteral(" or ")))
        + (tooOld.isEmpty() ? QStringLiteral("none could be loaded.")
                            : QStringLiteral("found libcurl %1.").arg(tooOld));
    return out;
}

struct Loader {
    std::mutex mutex;
    QStringList names = platform::curl::defaultLibraryNames();
    std::unique_ptr<CurlLibrary> library;  // nullptr until the first call
    // Libraries a test replaced: a call already under way may still be reading one.
    std::vector<std::unique_ptr<CurlLibrary>> replaced;
};

Loader& loader()
{
    static Loader one;
    return one;
}

const CurlLibrary& library()
{
    Loader& l = loader();
    const std::lock_guard lock(l.mutex);
    if (!l.library)
        l.library = loadFirst(l.names);
    return *l.library;
}

} // namespace

namespace platform::curl {

QStringList defaultLibraryNames()
{
    return {QStringLiteral("libcurl.so.4"), QStringLiteral("libcurl-gnutls.so.4")};
}

bool load() { return library().loaded; }
QString fault() { return library().fault; }
QString inUse() { return library().inUse; }

void useLibraries(const QStringList& names)
{
    Loader& l = loader();
    const std::lock_guard lock(l.mutex);
    l.names = names;
    if (l.library)
        l.replaced.push_back(std::move(l.library));
}

} // namespace platform::curl

// Without the library no handle is made, so no other function is reached with one.
CURL* curl_easy_init()
{
    return library().loaded ? library().easy_init() : nullptr;
}

// An option takes one value, whose type the option's number range gives; curl reads it the
// same way.
CURLcode curl_easy_setopt(CURL* handle, CURLoption option, ...)
{
    va_list values;
    va_start(values, option);
    CURLcode result;
    if (option < CURLOPTTYPE_OBJECTPOINT)
        result = library().easy_setopt(handle, option, va_arg(values, long));
    else if (option >= CURLOPTTYPE_OFF_T && option < CURLOPTTYPE_BLOB)
        result = library().easy_setopt(handle, option, va_arg(values, curl_off_t));
    else
        result = library().easy_setopt(handle, option, va_arg(values, void*));
    va_end(values);
    return result;
}

CURLcode curl_easy_perform(CURL* handle)
{
    return library().easy_perform(handle);
}

void curl_easy_cleanup(CURL* handle)
{
    if (handle)
        library().easy_cleanup(handle);
}

curl_slist* curl_slist_append(curl_slist* list, const char* text)
{
    return library().loaded ? library().slist_append(list, text) : nullptr;
}

void curl_slist_free_all(curl_slist* list)
{
    if (list)
        library().slist_free_all(list);
}
