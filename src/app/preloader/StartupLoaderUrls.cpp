/*
 * Keeps the server root in one function-local string that starts as the build setting, and passes
 * each write through the same slash trimming, so that urlOf can join root and path with exactly
 * one slash.
 */
#include "app/preloader/StartupLoaderUrls.h"

#include "app/config/BuildSettings.h"
#include "platform/InstanceResets.h"

namespace qx {

namespace {

const InstanceResets::Registration startupLoaderUrlsResetRegistration(InstanceResets::Game, &StartupLoaderUrls::resetInstance);

std::string withoutFinalSlashes(std::string url) {
    while (!url.empty() && url.back() == '/') url.pop_back();
    return url;
}

std::string& quavixUrl() {
    static std::string url = withoutFinalSlashes(std::string(BuildSettings::SERVER_URL));
    return url;
}

}  // namespace

const std::string& StartupLoaderUrls::QUAVIX_URL() { return quavixUrl(); }

void StartupLoaderUrls::setQuavixUrl(const std::string& url) { quavixUrl() = withoutFinalSlashes(url); }

std::string StartupLoaderUrls::urlOf(const std::string& path) {
    // Both "api/x" and "//api/x" give the root plus "/api/x"; an empty or all-slash path gives the
    // root plus "/".
    const std::size_t start = path.find_first_not_of('/');
    return quavixUrl() + "/" + (start == std::string::npos ? std::string() : path.substr(start));
}

void StartupLoaderUrls::resetInstance() { quavixUrl() = withoutFinalSlashes(std::string(BuildSettings::SERVER_URL)); }

}  // namespace qx
