#include "settings/DeepLinkingController.h"

#include <regex>

#include "app/GameServiceFactories.h"
#include "app/config/BuildSettings.h"
#include "core/log/Logger.h"

namespace qx {

namespace {

// The game makes the app's deep-link controller, unless one is already installed.
const bool factoryRegistered [[maybe_unused]] =
    GameServiceFactories::registerFactory("deepLinkingController", [](Game&) {
        GameServiceFactories::Made made;
        if (!IDeepLinkingController::installed()) made.object = std::shared_ptr<DeepLinkingController>(DeepLinkingController::create());
        return made;
    });

std::string escapedForPattern(std::string_view text) {
    static const std::string special = R"(\^$.|?*+()[]{}/)";
    std::string out;
    for (char c : text) {
        if (special.find(c) != std::string::npos) out.push_back('\\');
        out.push_back(c);
    }
    return out;
}

const std::regex& prefixPattern() {
    static const std::regex pattern(
        "(?:(?:quavix|quavix-premium|qx2):/|https?://" + escapedForPattern(BuildSettings::WEB_HOST) +
            ")(?:/open)?|https?://[^/]+/facebook/canvas(?:/open)?",
        std::regex::ECMAScript);
    return pattern;
}

}  // namespace

std::unique_ptr<DeepLinkingController> DeepLinkingController::create() {
    return std::make_unique<DeepLinkingController>(
        std::vector<LinkFactory>{[] { return std::unique_ptr<DeepLink>(std::make_unique<DeepLinkLogIn>()); }});
}

DeepLinkingController::DeepLinkingController(const std::vector<LinkFactory>& localLinkTypes) {
    for (const LinkFactory& make : localLinkTypes)
        if (std::unique_ptr<DeepLink> link = make ? make() : nullptr) _localLinks.push_back(std::move(link));
    IDeepLinkingController::install(this);
}

DeepLinkingController::~DeepLinkingController() {
    if (IDeepLinkingController::installed() == this) IDeepLinkingController::install(nullptr);
}

std::string DeepLinkingController::stripPrefix(const std::string& link) {
    std::string rest = std::regex_replace(link, prefixPattern(), "", std::regex_constants::format_first_only);
    if (rest.starts_with("//")) rest.erase(0, 1);
    return rest;
}

void DeepLinkingController::setPath(const std::optional<std::string>& given) {
    const std::string link = given.value_or(std::string());
    if (link == _pendingRemoteLink || link == _pendingLocalLinkPath) return;
    const std::string relative = stripPrefix(link);
    for (const std::unique_ptr<DeepLink>& local : _localLinks) {
        if (!local->match(relative)) continue;
        Logger::warn("[DeepLinkingController.path]",
                     "set path = " + (local->carriesCredentials() ? std::string(Logger::REDACTED) : link));
        local->load(relative, link);
        _pendingLocalLink = local.get();
        _pendingLocalLinkPath = link;
        tryConsumePendingLocalLink();
        return;
    }
    Logger::warn("[DeepLinkingController.path]", "set path = " + link);
    _pendingRemoteLink = link;
}

std::optional<std::string> DeepLinkingController::consumePendingRemoteLink() {
    return std::exchange(_pendingRemoteLink, std::nullopt);
}

void DeepLinkingController::tryConsumePendingLocalLink() {
    if (!_pendingLocalLink || !_pendingLocalLink->canExecuteNow()) return;
    DeepLink* link = std::exchange(_pendingLocalLink, nullptr);
    auto run = [this, link] {
        link->execute();
        _pendingLocalLinkPath.reset();
    };
    FuturePtr gate = _runGate ? _runGate(*link) : nullptr;
    if (!gate) return run();
    gate->onResult([guard = _lifetime.guard(), run] {
        if (!guard.expired()) run();
    });
}

}  // namespace qx
