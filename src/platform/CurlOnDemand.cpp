// libcurl is loaded at the first FTP connection, not at start: linked in, it and the two dozen
// libraries it pulls in (TLS, Kerberos, LDAP, SSH) cost every start of the program several
// milliseconds, for a feature most sessions never use. The program is therefore not linked
// with libcurl; these definitions of the few curl functions the FTP session calls load the
// library at their first call and pass every call on to the library's own function.
#include <QLibrary>
#include <QLoggingCategory>
#include <curl/curl.h>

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
};

template<typename Function>
bool resolve(QLibrary& library, const char* name, Function& function)
{
    function = reinterpret_cast<Function>(library.resolve(name));
    if (!function)
        qCWarning(lcCurl) << "libcurl lacks" << name << library.errorString();
    return function != nullptr;
}

const CurlLibrary& curl()
{
    static const CurlLibrary library = [] {
        CurlLibrary out;
        QLibrary file(QStringLiteral("curl"), 4);
        out.loaded = resolve(file, "curl_global_init", out.global_init)
            && resolve(file, "curl_easy_init", out.easy_init)
            && resolve(file, "curl_easy_setopt", out.easy_setopt)
            && resolve(file, "curl_easy_perform", out.easy_perform)
            && resolve(file, "curl_easy_cleanup", out.easy_cleanup)
            && resolve(file, "curl_slist_append", out.slist_append)
            && resolve(file, "curl_slist_free_all", out.slist_free_all);
        return out;
    }();
    return library;
}

} // namespace

// Without the library no handle is made, so no other function is reached with one.
CURLcode curl_global_init(long flags)
{
    return curl().loaded ? curl().global_init(flags) : CURLE_FAILED_INIT;
}

CURL* curl_easy_init()
{
    return curl().loaded ? curl().easy_init() : nullptr;
}

// An option takes one value, whose type the option's number range gives; curl reads it the
// same way.
CURLcode curl_easy_setopt(CURL* handle, CURLoption option, ...)
{
    va_list values;
    va_start(values, option);
    CURLcode result;
    if (option < CURLOPTTYPE_OBJECTPOINT)
        result = curl().easy_setopt(handle, option, va_arg(values, long));
    else if (option >= CURLOPTTYPE_OFF_T && option < CURLOPTTYPE_BLOB)
        result = curl().easy_setopt(handle, option, va_arg(values, curl_off_t));
    else
        result = curl().easy_setopt(handle, option, va_arg(values, void*));
    va_end(values);
    return result;
}

CURLcode curl_easy_perform(CURL* handle)
{
    return curl().easy_perform(handle);
}

void curl_easy_cleanup(CURL* handle)
{
    if (handle)
        curl().easy_cleanup(handle);
}

curl_slist* curl_slist_append(curl_slist* list, const char* text)
{
    return curl().loaded ? curl().slist_append(list, text) : nullptr;
}

void curl_slist_free_all(curl_slist* list)
{
    if (list)
        curl().slist_free_all(list);
}
