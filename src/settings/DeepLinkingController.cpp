/*
 * Routes links and notification payloads to the place that can handle them. A payload is first
 * turned into a path, and setPath then either loads a matching local link or keeps the whole text
 * as the pending remote link until it is consumed. A local link passes three stages: it waits
 * until it can execute, then for the run gate, and then runs after any active quiz is cancelled.
 * Its path stays set through all three, which is how repeats are recognised.
 */
#include "settings/DeepLinkingController.h"

#include <cmath>
#include <cstdint>

#include "core/async/TriggerFuture.h"

#include "app/Game.h"
#include "app/GameServiceFactories.h"
#include "app/config/BuildSettings.h"
#include "app/config/NotificationBuildSettings.h"
#include "core/log/Logger.h"
#include "core/util/TextPattern.h"
#include "quiz/screen/QuizScreen.h"
#include "server/IGameHost.h"
#include "server/IQuizController.h"
#include "ui/navigation/ScreenManager.h"

namespace qx {

namespace {

// The game makes the app's deep-link controller, unless one is already installed.
const bool deepLinkingControllerRegistered [[maybe_unused]] =
    GameServiceFactories::registerFactory("deepLinkingController", [](Game&) {
        GameServiceFactories::Made made;
        // The constructor installs the new controller itself. When one is already installed,
        // made.object stays empty and the existing one keeps its place.
        if (!IDeepLinkingController::installed()) made.object = std::shared_ptr<DeepLinkingController>(DeepLinkingController::create());
        return made;
    });

// Puts a backslash before each character that has a meaning in a pattern, so a host name matches
// literally: "a.b" becomes "a\.b", which no longer matches "axb".
std::string escapedForPattern(std::string_view text) {
    static const std::string special = R"(\^$.|?*+()[]{}/)";
    std::string out;
    for (char c : text) {
        if (special.find(c) != std::string::npos) out.push_back('\\');
        out.push_back(c);
    }
    return out;
}

const TextPattern& prefixPattern() {
    static const TextPattern pattern(
        "(?:(?:quavix|quavix-premium|qx2):/|https?://" + escapedForPattern(BuildSettings::WEB_HOST) +
            ")(?:/open)?|https?://(?:" + escapedForPattern(NotificationBuildSettings::SECOND_WEB_HOST) + "|" +
            escapedForPattern(NotificationBuildSettings::SECOND_WEB_HOST_PLAIN) +
            ")/open|https?://[^/]+/facebook/canvas(?:/open)?");
    return pattern;
}

constexpr const char* INGEST_TRACE = "[DeepLinkingController.ingestPushNotificationArgument]";

bool isAsciiAlphanumeric(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// A non-empty text of letters, digits and the extra characters only.
bool isPlainWord(const std::string& text, std::string_view extra) {
    if (text.empty()) return false;
    for (char c : text)
        if (!isAsciiAlphanumeric(c) && extra.find(c) == std::string_view::npos) return false;
    return true;
}

bool hasControlCharacters(const std::string& text) {
    // The bytes are read as unsigned: where char is signed, the bytes of non-ASCII UTF-8 text
    // would be negative and count as below 0x20.
    for (unsigned char c : text)
        if (c < 0x20 || c == 0x7F) return true;
    return false;
}

// The payload's sender field as text: a whole number, or a word of letters, digits, "_" and "-";
// none for anything else (an empty text included).
std::optional<std::string> senderOf(const Value& field) {
    if (field.isInt()) return std::to_string(field.toInt());
    if (field.isReal()) {
        const double number = field.toNumber();
        // The bound lies below 2^53, up to which a double holds every whole number exactly, so the
        // cast loses nothing. 42.0 gives "42", while 42.5, NaN and infinity give none.
        if (std::isfinite(number) && number == std::floor(number) && std::fabs(number) < 9.0e15)
            return std::to_string(static_cast<std::int64_t>(number));
        return std::nullopt;
    }
    if (field.isText() && isPlainWord(field.text(), "_-")) return field.text();
    return std::nullopt;
}

}  // namespace

std::unique_ptr<DeepLinkingController> DeepLinkingController::create() {
    auto controller = std::make_unique<DeepLinkingController>(
        std::vector<LinkFactory>{[] { return std::unique_ptr<DeepLink>(std::make_unique<DeepLinkLogIn>()); }});
    controller->setRunGate(&DeepLinkingController::appRunGate);
    return controller;
}

FuturePtr DeepLinkingController::appRunGate(const DeepLink& link) {
    Game* game = Game::current();
    // A null gate makes tryConsumePendingLocalLink run the link at once.
    if (!game || !game->screenManager()) return nullptr;
    FuturePtr intro = game->screenManager()->onIntroAnimationDone();
    if (!intro) return nullptr;
    // The controller runs the link once the gate completes either way: a failure of the
    // other links' conditions never opens it.
    auto open = std::make_shared<TriggerFuture>();
    if (dynamic_cast<const DeepLinkLogIn*>(&link)) {
        intro->onResult([open] { open->complete(); });
    } else {
        // Without a home-screen future the intro alone opens the gate.
        FuturePtr home = game->mainScreenShown();
        (home ? intro->join(home) : intro)->onSuccess([open] { open->complete(); });
    }
    return open;
}

DeepLinkingController::DeepLinkingController(const std::vector<LinkFactory>& localLinkTypes) {
    // The order of the kinds is their priority, since setPath takes the first link that matches.
    // An empty factory, or one that returns null, is skipped.
    for (const LinkFactory& make : localLinkTypes)
        if (std::unique_ptr<DeepLink> link = make ? make() : nullptr) _localLinks.push_back(std::move(link));
    IDeepLinkingController::install(this);
}

DeepLinkingController::~DeepLinkingController() {
    // Clears the installed pointer only while it still points here, so a controller installed
    // later is not removed by the end of this one.
    if (IDeepLinkingController::installed() == this) IDeepLinkingController::install(nullptr);
}

std::string DeepLinkingController::stripPrefix(const std::string& link) {
    std::string rest = link;
    if (const auto prefix = prefixPattern().search(link)) rest.erase(prefix->begin(), prefix->end() - prefix->begin());
    if (rest.starts_with("//")) rest.erase(0, 1);
    return rest;
}

void DeepLinkingController::setPath(const std::optional<std::string>& given) {
    const std::string link = given.value_or(std::string());
    if (link.size() > MAX_LINK_LENGTH || hasControlCharacters(link)) {
        // Only the length is logged, as the refused text may hold control characters or be very
        // long.
        Logger::warn("[DeepLinkingController.path]", "link refused (" + std::to_string(link.size()) + " characters)");
        return;
    }
    if (link == _pendingRemoteLink || link == _pendingLocalLinkPath) return;
    const std::string relative = stripPrefix(link);
    for (const std::unique_ptr<DeepLink>& local : _localLinks) {
        if (!local->match(relative)) continue;
        Logger::warn("[DeepLinkingController.path]",
                     "set path = " + (local->carriesCredentials() ? std::string(Logger::REDACTED) : link));
        // The link and its path must both be set before the try below: without a gate the link
        // runs inside that call, and run() clears the path at its end.
        local->load(relative, link);
        _pendingLocalLink = local.get();
        _pendingLocalLinkPath = link;
        tryConsumePendingLocalLink();
        return;
    }
    Logger::warn("[DeepLinkingController.path]", "set path = " + link);
    _pendingRemoteLink = link;
}

std::optional<std::string> DeepLinkingController::ingestPushNotifArgument(const Value& payload) {
    if (!payload.isObject()) return std::nullopt;
    std::optional<std::string> result;
    const Value& path = payload.get("path");
    const Value& type = payload.get("type");
    if (path.isText()) {
        setPath(path.text());
        result = path.text();
    } else if (type.isText() && isPlainWord(type.text(), "._-")) {
        const std::string& kind = type.text();
        // The first usable sender wins. Type "chat" with quavixId 42 sets the path "/chat/42" and
        // returns "/?source_type=notif&source_ref=chat&source_userId=42". Without a usable sender
        // the source path itself is set and returned.
        std::optional<std::string> sender = senderOf(payload.get("quavixId"));
        if (!sender) sender = senderOf(payload.get("fromUserId"));
        const bool fromPlayer = kind.starts_with("app.challenge") || kind.starts_with("app.nudge") || kind.starts_with("chat");
        if (fromPlayer && sender) {
            const std::string link = (kind == "chat" ? "/chat/" : "/challenge/") + *sender;
            Logger::warn(INGEST_TRACE, "set path = " + link);
            setPath(link);
            result = "/?source_type=notif&source_ref=" + kind + "&source_userId=" + *sender;
        } else {
            result = "/?source_type=notif&source_ref=" + kind;
            setPath(*result);
        }
    }
    Logger::warn(INGEST_TRACE, std::string("success = ") + (result ? "true" : "false"));
    return result;
}

std::optional<std::string> DeepLinkingController::consumePendingRemoteLink() {
    // Hands the link out once: a second call gives none until setPath keeps another, and the same
    // link is then no longer a repeat.
    return std::exchange(_pendingRemoteLink, std::nullopt);
}

void DeepLinkingController::tryConsumePendingLocalLink() {
    if (!_pendingLocalLink || !_pendingLocalLink->canExecuteNow()) return;
    // The pointer is cleared before the gate is asked, so another call while the gate is closed
    // finds nothing and cannot start the link twice. The link object itself stays owned by
    // _localLinks.
    DeepLink* link = std::exchange(_pendingLocalLink, nullptr);
    FuturePtr gate = _runGate ? _runGate(*link) : nullptr;
    if (!gate) return run(*link);
    gate->onResult([this, link, guard = _lifetime.guard()] {
        // The gate may complete after the controller is gone. The guard is checked first because
        // both this and the link would then be dangling.
        if (!guard.expired()) run(*link);
    });
}

void DeepLinkingController::run(DeepLink& link) {
    IQuizController* quiz = IQuizController::installed();
    // A running quiz is ended before the link executes: song playback stops if the quiz screen is
    // showing, then the host cancels the quiz and goes home. Each part is skipped when its object
    // is absent.
    if (quiz && quiz->isActive()) {
        Game* game = Game::current();
        ScreenManager* screens = game ? game->screenManager().get() : nullptr;
        if (auto* quizScreen = screens ? dynamic_cast<QuizScreen*>(screens->getCurrentScreen().get()) : nullptr)
            quizScreen->stopSongsPlayback();
        if (IGameHost* host = IGameHost::installed()) host->cancelQuizAndGoBackHome(false);
    }
    link.execute();
    // Cleared last, so the same link arriving while execute() runs still counts as a repeat.
    _pendingLocalLinkPath.reset();
}

}  // namespace qx
