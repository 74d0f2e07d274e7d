// The refused round: its popup, the way home and the creation tracking.

#include <map>

#include "core/log/ErrorType.h"
#include "core/util/DateHelper.h"
#include "core/util/Translations.h"
#include "core/value/Json.h"
#include "pvp/BotService.h"
#include "pvp/PvPStatus.h"
#include "pvp/PvpMachine.h"
#include "pvp/PvpStatePrepareQuiz.h"
#include "server/IGameHost.h"
#include "server/ServerError.h"
#include "pvp/TrackedPvPStatus.h"
#include "tracking/TrackerController.h"

namespace qx {

namespace {

constexpr const char* TITLE = "QUIZ_ERROR_POPUP_TITLE";

using Popup = PvpStatePrepareQuiz::ErrorPopup;

// A status of nullopt means the refusal is shown but not tracked as a creation attempt.
Popup popup(const char* body, std::optional<std::string> status, const char* title = TITLE) {
    return Popup{title, body, Value(), std::move(status)};
}

}  // namespace

// Most codes map straight to a table row; a ban is worked out apart because its text depends on
// the details. An unknown code gets the general try-again text and no tracking status.
PvpStatePrepareQuiz::ErrorPopup PvpStatePrepareQuiz::errorPopupFor(const std::string& code, const Value& details) {
    // Built on the first call and shared afterwards; callers receive copies, so they cannot alter
    // a row.
    static const std::map<std::string, Popup> table = {
        {"corruptedData", popup("TRY_AGAIN_LATER_ERROR_POPUP_BODY", "fail_corruptedData")},
        {"TooManyTypesToCreateQuiz", popup("QUIZ_CREATION_ERROR_POPUP_BODY", "fail_clientError")},
        {"RandomOpponentFailed", popup("QUIZ_RANDOM_OPPONENT_ERROR_POPUP_BODY", "fail_randomNotFound")},
        {"PvpDeleted", popup("QUIZ_DELETED_OPPONENT_ERROR_POPUP_BODY", "fail_quizDeleted")},
        {"NotUserTurn", popup("QUIZ_TURN_ERROR_POPUP_BODY", std::nullopt)},
        {"TooManyOpponents",
         popup("TOO_MANY_CHALLENGE_POPUP_BODY", "fail_pvpLimitSender", "TOO_MANY_CHALLENGE_POPUP_TITLE")},
        {"OpponentTooManyOpponents", popup("QUIZ_OPPONENT_TOO_MANY_OPPONENTS_POPUP_BODY", "fail_pvpLimitRecipient")},
        {"CantPlayYourself", popup("ERROR_YOU_CANT_PLAY_AGAINST_YOURSELF", "fail_cantPlayYourself")},
        {"TooSoonToReEngage", popup("ERROR_TOO_SOON_TO_REENGAGE", "fail_tooSoonToReEngage")},
        {"MissingGenre", popup("QUIZ_UNKNOWN_OPPONENT_ERROR_POPUP_BODY", std::nullopt)},
        {"UnkownOpponent", popup("QUIZ_UNKNOWN_OPPONENT_ERROR_POPUP_BODY", std::nullopt)},
    };
    if (code == "UserBanned") {
        const Value& permanent = details.get("permanent");
        // A permanent ban wins over an end date: with "permanent" true and "until" set, the date
        // is ignored. A value that is not a boolean does not count as permanent.
        if (permanent.isBool() && permanent.toBool()) return popup("USER_PERMANENTLY_BANNED_POPUP_BODY", "fail_userBanned");
        if (details.has("until") && !details.get("until").isNull()) {
            Popup temporary = popup("USER_TEMPORARILY_BANNED_POPUP_BODY", "fail_userBanned");
            // The formatted date travels in values under "date", and onQuizRefused passes it to
            // the translation of the body.
            temporary.values =
                Value::object({{"date", DateHelper::getBannedUntilDate(details.get("until").toNumber())}});
            return temporary;
        }
        // With neither a permanent flag nor an end date the body key stays empty, which makes
        // onQuizRefused use its default text.
        return popup("", "fail_userBanned");
    }
    const auto found = table.find(code);
    return found != table.end() ? found->second : popup("TRY_AGAIN_LATER_ERROR_POPUP_BODY", std::nullopt);
}

// The order of the checks decides, as the first key present wins: a request with both "profile"
// and "opponentId" yields PROFILE. For most keys presence alone counts, whatever the value.
PvpSourceTracking PvpStatePrepareQuiz::getSourceFromRequest(const Value& request) {
    // The value matters here: 1 gives SUGGESTED_FRIEND_INSTALL, while 0 or another number gives
    // SUGGESTED_FRIEND_NO_INSTALL.
    if (request.has("suggestedFriend"))
        return request.get("suggestedFriend").toNumber() == 1 ? PvpSourceTracking::SUGGESTED_FRIEND_INSTALL
                                                                : PvpSourceTracking::SUGGESTED_FRIEND_NO_INSTALL;
    if (request.has("profile")) return PvpSourceTracking::PROFILE;
    if (request.has("bestMatch")) return PvpSourceTracking::BEST_MATCH;
    if (request.has("opponentId")) {
        const std::string opponent = request.get("opponentId").toText();
        // The check for an empty id keeps it from matching a practice bot id that is itself empty;
        // such a request yields TAVLIN.
        return !opponent.empty() && opponent == BotService::practiceBotId() ? PvpSourceTracking::BOT
                                                                            : PvpSourceTracking::TAVLIN;
    }
    if (request.has("opponentFuid")) return PvpSourceTracking::FACEBOOK;
    if (request.has("opponentLogin")) return PvpSourceTracking::LOGIN;
    if (request.has("opponentEmail")) return PvpSourceTracking::EMAIL;
    if (request.has("random")) return PvpSourceTracking::RANDOM;
    return PvpSourceTracking::UNKNOWN;
}

void PvpStatePrepareQuiz::trackCreation(const std::string& status, const PvpSourceTracking& source,
                                        const std::string& trackingId,
                                        const std::shared_ptr<PvPStatus>& pvpStatus) {
    if (TrackerController* tracker = TrackerController::instance())
        {
        if (!pvpStatus) {
            tracker->createPvpAttempt(status, source, trackingId);
            return;
        }
        // Lives on the stack, so the pointer handed to the tracker is valid for the duration of
        // the call and must not be kept.
        const TrackedPvPStatus tracked(pvpStatus);
        tracker->createPvpAttempt(status, source, trackingId, &tracked);
    }
}

// Closes the log, turns the error into a popup, goes home and then reports the failed creation.
// Going home comes before the popup, so the popup is requested once the quiz has been cancelled.
void PvpStatePrepareQuiz::onQuizRefused(const Value& error) {
    // 1. The quiz-get log.
    if (DurationLogPtr log = std::move(_quizGetLog))
        log->completeWithFailureError(ErrorType::ERROR_SERVER_REQUEST_CUSTOM_RESPONSE.id());
    // 3. The code and its details.
    const auto serverError = error.as<ServerError>();
    // An error that is not a ServerError serves as its own code through its text, with empty
    // details, so it can still match a table row.
    const std::string code = serverError ? serverError->toString() : error.toText();
    const Value details = serverError ? serverError->data() : Value();
    // 4. The table.
    const ErrorPopup chosen = errorPopupFor(code, details);
    // Held by a strong pointer before going home, because the tracking below still needs the model
    // afterwards.
    const PvPModelPtr model = getModel();
    // 5. Home, then the popup.
    if (IGameHost* host = IGameHost::installed()) {
        host->cancelQuizAndGoBackHome(false);
        const std::string body = chosen.bodyKey.empty() ? Translations::getText("AUTHENTICATION_ERROR_POPUP_BODY")
                                                        : Translations::getText(chosen.bodyKey, chosen.values);
        host->showErrorPopup(Translations::getText(chosen.titleKey), body, nullptr);
    }
    // 6. A new challenge that could not be created.
    if (chosen.trackingStatus && model && !model->pvpStatus) {
        // "PvpDeleted" on a model without a challenge is tracked as "fail_quizDeleted";
        // "NotUserTurn" carries no status and is not tracked, nor is a refusal inside an existing
        // challenge.
        const Value request = model->prepareQuizRequestData();
        trackCreation(*chosen.trackingStatus, getSourceFromRequest(request), Json::stringify(request), nullptr);
    }
}

}  // namespace qx
