#include "pvp/PvPController.h"

#include <memory>

#include "app/GameServiceFactories.h"
#include "core/log/Logger.h"
#include "core/util/Translations.h"
#include "core/value/Json.h"
#include "server/IGameHost.h"
#include "server/IQuizController.h"
#include "server/ServerCallEvent.h"
#include "server/ServerCallManager.h"

namespace qx {

namespace {

// The game object makes the controller at start-up; it is installed while the game keeps it.
const bool factoryRegistered [[maybe_unused]] = GameServiceFactories::registerFactory("pvpController", [](Game&) {
    GameServiceFactories::Made made;
    made.object = std::make_shared<PvPController>();
    return made;
});

constexpr const char* LOGIN_ERROR_TITLE = "Opponent Login Validation error";
constexpr const char* EMAIL_ERROR_TITLE = "Opponent Email Validation error";

// The translation with its placeholder filled and its first "\n" made a line break.
std::string notFoundText(const std::string& key, const char* placeholder, const std::string& value) {
    std::string text = Translations::getText(key, Value::object({{placeholder, value}}));
    if (auto at = text.find("\\n"); at != std::string::npos) text.replace(at, 2, "\n");
    return text;
}

// The reply object of a check; null (with the logs) when the reply is not a JSON object.
Value readReply(const ServerCallEventPtr& event, const char* title) {
    const std::string body = event ? event->target.data : std::string();
    Either parsed = Json::parse(body);
    if (parsed.isLeft()) Logger::deprecatedError(title, "Wrong data sent");
    if (parsed.isLeft() || !parsed.getRight().isObject()) {
        Logger::deprecatedError(title, "No body");
        return Value();
    }
    return parsed.getRight();
}

void showPreviousScreen() {
    if (IGameHost* host = IGameHost::installed()) host->showPreviousScreen();
}

void showErrorPopup(const std::string& titleKey, const std::string& bodyKey, std::function<void()> onClose) {
    if (IGameHost* host = IGameHost::installed())
        host->showErrorPopup(Translations::getText(titleKey), Translations::getText(bodyKey), std::move(onClose));
}

}  // namespace

PvPController::PvPController() { IPvPController::install(this); }

PvPController::~PvPController() {
    if (IPvPController::installed() == this) IPvPController::install(nullptr);
}

PvPStatusPtr PvPController::getPvpStatus(const std::string& opponentId) const {
    for (const auto& status : _previousPvpStatuses)
        if (status && status->getOpponentId() == opponentId) return status;
    return nullptr;
}

PvPStatusPtr PvPController::getPvPStatusFromFacebookId(const std::string&) const { return nullptr; }

void PvPController::setForceLoadPreviousOpponents(bool value) {
    _forceLoadPreviousOpponents = value;
    if (value) _previousPvpStatuses.clear();
}

void PvPController::addPreviousPvps(const Value& pvps) {
    const Value::List* items = pvps.asList();
    if (!items) return;
    for (const Value& item : *items) {
        auto status = std::make_shared<PvPStatus>();
        status->initWithObject(item);
        _previousPvpStatuses.push_back(std::move(status));
    }
}

bool PvPController::checkCanStartNewChallenge() const { return true; }

bool PvPController::looksLikeEmail(const std::string& text) {
    return text.find('@') != std::string::npos && text.find('.') != std::string::npos;
}

void PvPController::validateOpponentEmailOrUsername(const std::string& text) {
    if (looksLikeEmail(text))
        validateOpponentEmail(text);
    else
        validateOpponentLogin(text);
}

void PvPController::validateOpponentLogin(const std::string& login) {
    std::weak_ptr<bool> alive = _alive;
    ServerCallManager::instance().checkLoginExistence(login, [alive, login](const ServerCallEventPtr& event) {
        if (alive.expired()) return;
        if (IGameHost* host = IGameHost::installed()) host->removeLoadingScreen();
        const Value reply = readReply(event, LOGIN_ERROR_TITLE);
        if (reply.isNull()) {
            showErrorPopup("SERVER_ERROR_POPUP_TITLE", "TRY_AGAIN_LATER_ERROR_POPUP_BODY", nullptr);
            return;
        }
        if (reply.has("error")) {
            Logger::deprecatedError(LOGIN_ERROR_TITLE, reply.get("error").toText());
            showErrorPopup("SERVER_ERROR_POPUP_TITLE", "TRY_AGAIN_LATER_ERROR_POPUP_BODY", showPreviousScreen);
            return;
        }
        if (!reply.has("newLogin")) return;
        if (reply.get("newLogin").isBool() && !reply.get("newLogin").toBool()) {
            if (IQuizController* quiz = IQuizController::installed()) quiz->playChallengeWithUserName(login);
            return;
        }
        if (IGameHost* host = IGameHost::installed())
            host->showOneButtonPopup(Translations::getText("PLAYER_NOT_FOUND_POPUP_TITLE"),
                                     notFoundText("USERNAME_NOT_FOUND_POPUP_BODY", "username", login),
                                     showPreviousScreen, Translations::getText("OK_BTN"));
    });
    if (IGameHost* host = IGameHost::installed()) host->showLoadingScreen();
}

void PvPController::validateOpponentEmail(const std::string& email) {
    std::weak_ptr<bool> alive = _alive;
    ServerCallManager::instance().checkEmailExistence(email, [alive, email](const ServerCallEventPtr& event) {
        if (alive.expired()) return;
        if (IGameHost* host = IGameHost::installed()) host->removeLoadingScreen();
        const Value reply = readReply(event, EMAIL_ERROR_TITLE);
        if (reply.isNull()) {
            showErrorPopup("SERVER_ERROR_POPUP_TITLE", "TRY_AGAIN_LATER_ERROR_POPUP_BODY", nullptr);
            return;
        }
        if (reply.has("error")) {
            Logger::deprecatedError(EMAIL_ERROR_TITLE, reply.get("error").toText());
            showErrorPopup("INVALID_EMAIL_POPUP_TITLE", "INVALID_EMAIL_POPUP_BODY", showPreviousScreen);
            return;
        }
        if (!reply.has("newEmail")) return;
        if (reply.get("newEmail").isBool() && !reply.get("newEmail").toBool()) {
            if (IQuizController* quiz = IQuizController::installed()) quiz->playChallengeWithEmail(email);
            return;
        }
        if (IGameHost* host = IGameHost::installed())
            host->showTwoButtonPopup(Translations::getText("PLAYER_NOT_FOUND_POPUP_TITLE"),
                                     notFoundText("EMAIL_NOT_FOUND_POPUP_BODY", "email", email), showPreviousScreen,
                                     showPreviousScreen, "", "", "email");
    });
    if (IGameHost* host = IGameHost::installed()) host->showLoadingScreen();
}

}  // namespace qx
