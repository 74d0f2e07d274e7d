/*
 * Holds the two server roots that can be replaced while the program runs and derives the other
 * addresses from them or from the build settings. The setters check a URL, add its final slash and
 * store it; the getters read the stored string at each call, so addresses built from the server
 * root follow a replacement from the next call on. Roots are kept with a final slash, which lets
 * paths be appended directly.
 */
#include "app/config/GameConfig.h"

#include <algorithm>
#include <cctype>

#include "app/config/BuildSettings.h"
#include "app/config/GitRevision.h"
#include "core/log/Logger.h"
#include "platform/InstanceResets.h"

namespace qx {

namespace {

const InstanceResets::Registration gameConfigResetRegistration(InstanceResets::Game, &GameConfig::resetInstance);

// The empty test comes first because back() on an empty string is undefined. Text that already
// ends in a slash is returned unchanged, so applying this twice does no harm.
std::string withFinalSlash(std::string url) {
    if (url.empty() || url.back() != '/') url += '/';
    return url;
}

// Built from the build setting on first use, then shared by the getters, the setter and the reset.
std::string& serverUrl() {
    static std::string url = withFinalSlash(std::string(BuildSettings::SERVER_URL));
    return url;
}

std::string& ftueConfigUrl() {
    static std::string url = withFinalSlash(std::string(BuildSettings::FTUE_CONFIG_URL));
    return url;
}

// An absolute http or https URL with a host, and nothing a URL cannot hold.
bool isHttpUrl(const std::string& url) {
    std::string lower(url.size(), '\0');
    std::transform(url.begin(), url.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    std::size_t hostStart = 0;
    if (lower.rfind("https://", 0) == 0)
        hostStart = 8;
    else if (lower.rfind("http://", 0) == 0)
        hostStart = 7;
    else
        return false;
    // hostStart is the length of the scheme prefix, 8 or 7. Text that ends there, or goes straight
    // on to a path, query or fragment, has no host.
    if (hostStart >= url.size() || url[hostStart] == '/' || url[hostStart] == '?' || url[hostStart] == '#') return false;
    // Taking each character as unsigned keeps bytes from 0x80 up out of the control range; with a
    // signed char they would be negative and fail the comparison with the space.
    return std::none_of(url.begin(), url.end(), [](unsigned char c) { return c <= ' ' || c == 0x7f; });
}

}  // namespace

const std::string_view GameConfig::GIT_SHA = GIT_REVISION;

const std::string& GameConfig::SERVER_URL() { return serverUrl(); }

std::string GameConfig::HOST_URL() {
    std::string host = serverUrl();
    // The 3 skips the "://" itself. A port, if the root has one, stays in the result.
    host.erase(0, host.find("://") + 3);
    if (!host.empty() && host.back() == '/') host.pop_back();
    return host;
}

std::string GameConfig::OPEN_GRAPH_OBJECT_DIRECTORY_URL() { return serverUrl() + "facebook/opengraph/"; }

std::string GameConfig::PLAYLIST_DIR_URL() { return withFinalSlash(std::string(BuildSettings::PICTURE_STORAGE_URL)) + "images/facebook/"; }

std::string GameConfig::PLAYLIST_BIG_DIR_URL() {
    return withFinalSlash(std::string(BuildSettings::PICTURE_STORAGE_URL)) + "images/facebookBig/";
}

std::string GameConfig::FACEBOOK_GRAPH_URL() { return withFinalSlash(std::string(BuildSettings::FB_GRAPH_URL)); }

std::string GameConfig::IMAGE_STORAGE_URL() { return withFinalSlash(std::string(BuildSettings::PICTURE_STORAGE_URL)); }

std::string GameConfig::MUSIC_STORE_WEB_URL() { return withFinalSlash(std::string(BuildSettings::MUSIC_STORE_WEB_URL)); }

std::string GameConfig::ALBUM_COVER_DIR_URL() { return withFinalSlash(std::string(BuildSettings::PICTURE_STORAGE_URL)) + "albums/"; }

bool GameConfig::setServerUrl(const std::string& url) {
    if (!isHttpUrl(url)) {
        // The value itself stays out of the log: it may carry a user name and password.
        Logger::warn("[GameConfig][setServerUrl()]", "refused the server URL: not an http or https URL");
        return false;
    }
    // Assigning to the shared string means that a reference obtained earlier from SERVER_URL sees
    // the new root, while strings already returned by HOST_URL keep the old one.
    serverUrl() = withFinalSlash(url);
    return true;
}

const std::string& GameConfig::FTUE_CONFIG_URL() { return ftueConfigUrl(); }

bool GameConfig::setFtueConfigUrl(const std::string& url) {
    if (!isHttpUrl(url)) {
        Logger::warn("[GameConfig][setFtueConfigUrl()]", "refused the configuration URL: not an http or https URL");
        return false;
    }
    ftueConfigUrl() = withFinalSlash(url);
    return true;
}

std::string_view GameConfig::APPSFLYER_DEV_KEY() { return BuildSettings::APPSFLYER_DEV_KEY; }
std::string_view GameConfig::TAPJOY_SDK_KEY_IOS() { return BuildSettings::TAPJOY_SDK_KEY_IOS; }
std::string_view GameConfig::TAPJOY_SDK_KEY_ANDROID() { return BuildSettings::TAPJOY_SDK_KEY_ANDROID; }
std::string_view GameConfig::OGURY_API_KEY_ANDROID() { return BuildSettings::OGURY_API_KEY_ANDROID; }

// Uses the same normalisation as the first construction, so the roots after a reset equal those at
// start.
void GameConfig::resetInstance() {
    serverUrl() = withFinalSlash(std::string(BuildSettings::SERVER_URL));
    ftueConfigUrl() = withFinalSlash(std::string(BuildSettings::FTUE_CONFIG_URL));
}

}  // namespace qx
