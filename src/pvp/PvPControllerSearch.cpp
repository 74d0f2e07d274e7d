// The challenge controller's opponent search by username or e-mail address.

#include <algorithm>
#include <cctype>
#include <memory>
#include <string>

#include "core/log/Logger.h"
#include "core/util/KoreanParticle.h"
#include "core/util/Translations.h"
#include "core/value/Json.h"
#include "pvp/PvPController.h"
#include "pvp/PvPStatus.h"
#include "server/IGameHost.h"
#include "server/IQuizController.h"
#include "server/IShareController.h"
#include "server/ServerCallManager.h"
#include "server/SessionController.h"
#include "server/SessionProxy.h"
#include "tracking/PvpSourceTracking.h"
#include "tracking/TrackerController.h"

namespace qx {

namespace {

constexpr const char* LOGIN_ERROR_TITLE = "Opponent Login Validation error";
constexpr const char* EMAIL_ERROR_TITLE = "Opponent Email Validation error";

// The translation with its first "\n" made a line break and its first placeholder filled. The
// break goes first so that nothing in the value is taken for one.
std::string notFoundText(const std::string& key, const std::string& placeholder, const std::string& value) {
    std::string text = Translations::getText(key);
    if (auto at = text.find("\\n"); at != std::string::npos) text.replace(at, 2, "\n");
    if (auto at = text.find(placeholder); at != std::string::npos) {
        text.replace(at, placeholder.size(), value);
        // A Korean particle after the address takes the form the address calls for.
        KoreanParticle::resolveAfter(text, at + value.size());
    }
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

void removeLoadingScreen() {
    if (IGameHost* host = IGameHost::installed()) host->removeLoadingScreen();
}

void showErrorPopup(const std::string& titleKey, const std::string& bodyKey, std::function<void()> onClose) {
    if (IGameHost* host = IGameHost::installed())
        host->showErrorPopup(Translations::getText(titleKey), Translations::getText(bodyKey), std::move(onClose));
}

// A failed username search: "createPvpAttempt" with the status, the source "login" and the
// username in place of a tracking id.
void trackLoginFailure(const std::string& status, const std::string& login) {
    if (TrackerController* tracker = TrackerController::instance())
        tracker->createPvpAttempt(status, PvpSourceTracking::LOGIN, login);
}

bool isFalse(const Value& value) { return value.isBool() && !value.toBool(); }

std::string lowerCase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// The standing game of the session's list with the player of that username (as the server
// matches it, whatever the case); null when none.
PvPStatusPtr standingGameWithUsername(const std::string& login) {
    const std::string wanted = lowerCase(login);
    const Value list = SessionProxy::instance().getPvpStatusArray();
    if (const Value::List* items = list.asList())
        for (const Value& item : *items)
            if (auto status = item.as<PvPStatus>(); status && !status->hasBeenDeleted() &&
                                                    !status->getOpponentId().empty() &&
                                                    lowerCase(status->getOpponentName()) == wanted)
                return status;
    return nullptr;
}

}  // namespace

bool PvPController::looksLikeEmail(const std::string& text) {
    return text.find('@') != std::string::npos && text.find('.') != std::string::npos;
}

void PvPController::validateOpponentEmailOrUsername(const std::string& emailOrLogin) {
    if (looksLikeEmail(emailOrLogin))
        validateOpponentEmail(emailOrLogin);
    else
        validateOpponentLogin(emailOrLogin);
}

void PvPController::validateOpponentLogin(const std::string& login) {
    std::weak_ptr<bool> alive = _alive;
    ServerCallManager::instance().checkLoginExistence(login, [this, alive, login](const ServerCallEventPtr& event) {
        if (!alive.expired()) onLoginChecked(login, event);
    });
    if (IGameHost* host = IGameHost::installed()) host->showLoadingScreen();
}

void PvPController::onLoginChecked(const std::string& login, const ServerCallEventPtr& event) {
    removeLoadingScreen();
    const Value reply = readReply(event, LOGIN_ERROR_TITLE);
    if (reply.isNull()) {
        showErrorPopup("SERVER_ERROR_POPUP_TITLE", "TRY_AGAIN_LATER_ERROR_POPUP_BODY", nullptr);
        trackLoginFailure("fail_serverError", login);
        return;
    }
    if (reply.has("error")) {
        const std::string error = reply.get("error").toText();
        Logger::deprecatedError(LOGIN_ERROR_TITLE, error);
        showErrorPopup("SERVER_ERROR_POPUP_TITLE", "TRY_AGAIN_LATER_ERROR_POPUP_BODY", showPreviousScreen);
        trackLoginFailure("fail_" + error, login);
        return;
    }
    if (!reply.has("newLogin")) return;
    if (isFalse(reply.get("newLogin"))) {
        // A game the player started since the list's last refresh (a push marks the session for
        // one) stands too: the list is brought up to date first when the session is so marked.
        if (!SessionProxy::instance().isMarkedForRefresh()) {
            playChallengeWithLogin(login);
            return;
        }
        if (IGameHost* host = IGameHost::installed()) host->showLoadingScreen();
        std::weak_ptr<bool> alive = _alive;
        SessionController::instance().getUpdateOfAuthenticatedUser()->onResult([this, alive, login](const Either&) {
            if (alive.expired()) return;
            removeLoadingScreen();
            playChallengeWithLogin(login);
        });
        return;
    }
    if (IGameHost* host = IGameHost::installed())
        host->showOneButtonPopup(Translations::getText("PLAYER_NOT_FOUND_POPUP_TITLE"),
                                 notFoundText("USERNAME_NOT_FOUND_POPUP_BODY", "{username}", login), showPreviousScreen,
                                 Translations::getText("OK_BTN"));
    trackLoginFailure("fail_notFound", login);
}

void PvPController::playChallengeWithLogin(const std::string& login) {
    IQuizController* quiz = IQuizController::installed();
    if (!quiz) return;
    // A game that already stands with that player opens: its round, not a new choice.
    if (const PvPStatusPtr standing = standingGameWithUsername(login))
        quiz->playChallengeWithUserId(standing->getOpponentId());
    else
        quiz->playChallengeWithUserName(login);
}

void PvPController::validateOpponentEmail(const std::string& email) {
    _validatingOpponentEmail = email;
    std::weak_ptr<bool> alive = _alive;
    ServerCallManager::instance().checkEmailExistence(
        email,
        [this, alive](const ServerCallEventPtr& event) {
            if (!alive.expired()) onEmailChecked(event);
        },
        [this, alive](const ServerCallEventPtr&, const std::string&) {
            if (!alive.expired()) onEmailCheckFailed();
        });
    if (IGameHost* host = IGameHost::installed()) host->showLoadingScreen();
}

void PvPController::onEmailChecked(const ServerCallEventPtr& event) {
    removeLoadingScreen();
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
    const std::string email = _validatingOpponentEmail;
    if (isFalse(reply.get("newEmail"))) {
        if (IQuizController* quiz = IQuizController::installed()) quiz->playChallengeWithEmail(email);
        return;
    }
    IGameHost* host = IGameHost::installed();
    if (!host) return;
    auto invite = [email] {
        if (IShareController* share = IShareController::installed()) share->sendShareInfoEmail(email);
        showPreviousScreen();
    };
    host->showTwoButtonPopup(Translations::getText("PLAYER_NOT_FOUND_POPUP_TITLE"),
                             notFoundText("EMAIL_NOT_FOUND_POPUP_BODY", "{email}", email), invite, showPreviousScreen,
                             "", "", "email");
}

// The check could not reach the server: the loading overlay goes, and the player learns why.
void PvPController::onEmailCheckFailed() {
    removeLoadingScreen();
    IGameHost* host = IGameHost::installed();
    if (!host) return;
    if (!ServerCallManager::instance().hasInternetConnection())
        host->showNoInternetConnectionPopup();
    else
        showErrorPopup("SERVER_ERROR_POPUP_TITLE", "SERVER_ERROR_POPUP_BODY", nullptr);
}

}  // namespace qx
