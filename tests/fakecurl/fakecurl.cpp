// A stand-in for libcurl that connects nowhere: it reports the version it was built to claim
// (FAKE_CURL_VERSION, FAKE_CURL_VERSION_NUM) and refuses CURLOPT_PROTOCOLS_STR, as a libcurl
// older than 7.85 does and as a build without that option would. Every other call succeeds
// without doing anything, the way a library that ignores a refused option would carry on.
#include <curl/curl.h>

#undef curl_easy_setopt

namespace {
char g_handle;
}

curl_version_info_data* curl_version_info(CURLversion)
{
    static curl_version_info_data info = [] {
        curl_version_info_data data{};
        data.age = CURLVERSION_NOW;
        data.version = FAKE_CURL_VERSION;
        data.version_num = FAKE_CURL_VERSION_NUM;
        data.host = "fake";
        return data;
    }();
    return &info;
}

CURLcode curl_global_init(long) { return CURLE_OK; }
CURL* curl_easy_init() { return &g_handle; }

CURLcode curl_easy_setopt(CURL*, CURLoption option, ...)
{
    return option == CURLOPT_PROTOCOLS_STR ? CURLE_UNKNOWN_OPTION : CURLE_OK;
}

CURLcode curl_easy_perform(CURL*) { return CURLE_OK; }
void curl_easy_cleanup(CURL*) {}
curl_slist* curl_slist_append(curl_slist*, const char*) { return nullptr; }
void curl_slist_free_all(curl_slist*) {}
