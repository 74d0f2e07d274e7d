// The post of a round's answers, its retry and its reply.

#include <memory>

#include "core/log/Logger.h"
#include "core/util/Balance.h"
#include "core/util/Translations.h"
#include "core/value/Json.h"
#include "playlists/MasteryRaceInfo.h"
#include "pvp/PvpStatePlayQuiz.h"
#include "pvp/QuizController.h"
#include "quiz/QuizMachine.h"
#include "server/IAchievementController.h"
#include "server/IGameHost.h"
#include "server/IPartyService.h"
#include "server/ServerCallManager.h"
#include "server/SessionController.h"
#include "server/SessionProxy.h"
#include "server/User.h"

namespace qx {

namespace {

std::shared_ptr<User> pvpStatePlayQuizSendCurrentUser() { return SessionProxy::exists() ? SessionProxy::instance().currentUser() : nullptr; }

// What one send needs, shared by its network callbacks and the retry popup. It owns the quiz
// machine, so the round's data stays alive until the last callback has let go, even when the
// screen and the state are gone.
struct Send {
    std::shared_ptr<QuizMachine> quizMachine;
    Value fields;
    std::string opponentId;
    TriggerFuturePtr sent;
    // The record of the game that sends, also once a newer game has its own.
    std::shared_ptr<PropertiesOfGlobalInterestToBeUsedSparingly> record;
    // Posts started so far. It is raised before the call, so onFailure reads 1 after the first
    // post and 2 after the retry.
    int attempts = 0;
};

// The end of a send, reply or second failure: the record and the signal.
void endSending(const Send& send) {
    // Lowered before the signal goes out, so a listener that looks at the record already sees the
    // send as ended.
    if (send.record) send.record->areQuizResultsBeingSent = false;
    if (QuizController* controller = QuizController::instance()) controller->quizResultsSent.dispatch();
}

// Declared ahead because onFailure starts the retry through attempt, which in turn names onFailure
// as its callback.
void attempt(const std::shared_ptr<Send>& send);

// A reply that isn't JSON is logged and still ends the send as done, since the transport delivered
// the answers; there is no retry for it. The future completes last, so whoever waits on it finds
// the reply's keys applied and the quiz machine's finish step completed.
void onReply(const std::shared_ptr<Send>& send, const ServerCallEventPtr& event) {
    // 1. The round is on the server: its saved answers go.
    if (const auto user = pvpStatePlayQuizSendCurrentUser()) user->clearQuizProgressWith(send->opponentId);
    // 2-3. The reply's keys.
    const Either parsed = Json::parse(event ? event->target.data : std::string());
    if (parsed.isLeft())
        Logger::deprecatedError("Wrong Formatted JSON data", parsed.getLeft().toText());
    else
        PvpStatePlayQuiz::applyReply(parsed.getRight(), send->quizMachine);
    // 4. The end of the send.
    endSending(*send);
    send->quizMachine->completeQuizFinish();
    send->sent->complete();
}

// The first failure saves the answers and leads to the second post, while the future stays
// pending. The second failure ends the send and fails the future. The saved answers are kept in
// that case, because only onReply clears them.
void onFailure(const std::shared_ptr<Send>& send, const ServerCallEventPtr& event, const std::string& text) {
    IGameHost* host = IGameHost::installed();
    const QuizPresenterPtr& presenter = send->quizMachine->getPresenter();
    if (send->attempts == 1) {
        // The answers stay on the device: reopening the challenge finishes and sends the round.
        if (const auto user = pvpStatePlayQuizSendCurrentUser(); user && presenter && presenter->quizModel()) {
            const QuizPtr& quiz = presenter->quizModel();
            // A deep copy, so the saved progress shares nothing with the fields that the retry
            // will post.
            user->setQuizProgressWith(send->opponentId, quiz->getQuizUId(), send->fields.get("answers").deepCopy(),
                                      quiz->goldRushStartTime);
        }
        // Without a host there is no button to press, so the retry starts at once. attempts is
        // then 2, which keeps a repeated failure from looping.
        if (!host) {
            attempt(send);
            return;
        }
        host->showOneButtonPopup(Translations::getText("CONNECTION_ERROR_POPUP_TITLE"),
                                 Translations::getText("SEND_CHALLENGE_FAIL_POPUP_BODY"), [send] { attempt(send); },
                                 Translations::getText("RETRY_BTN"));
        return;
    }
    endSending(*send);
    if (host)
        host->showErrorPopup(Translations::getText("CONNECTION_ERROR_POPUP_TITLE"),
                             Translations::getText("CHECK_NETWORK_ERROR_POPUP_BODY"), [] {
                                 SessionController::instance().getFullAuthenticatedUser();
                                 if (IGameHost* h = IGameHost::installed()) h->showMainScreenNoUpdate();
                             });
    // A number from the transport wins over the text: errorID 12 fails the future with "12", while
    // 0 or a missing event passes the text on.
    const int errorId = event ? event->errorID : 0;
    send->sent->fail(Value(errorId != 0 ? std::to_string(errorId) : text));
}

void attempt(const std::shared_ptr<Send>& send) {
    ++send->attempts;
    // A copy per attempt: the request layer writes its own fields into what it is given.
    ServerCallManager::instance().sendQuizResult(
        send->fields.deepCopy(), [send](const ServerCallEventPtr& event) { onReply(send, event); },
        [send](const ServerCallEventPtr& event, const std::string& text) { onFailure(send, event, text); });
}

}  // namespace

void PvpStatePlayQuiz::postResult(const std::shared_ptr<QuizMachine>& quizMachine, const Value& fields,
                                  const std::string& opponentId, const TriggerFuturePtr& sent) {
    if (!quizMachine || !sent) return;
    QuizController* controller = QuizController::instance();
    auto send = std::make_shared<Send>(
        Send{quizMachine, fields, opponentId, sent, controller ? controller->propertiesOfCurrentGame() : nullptr});
    // Raised before the first attempt and left up while the retry popup is open; endSending lowers
    // it on the same record.
    if (send->record) send->record->areQuizResultsBeingSent = true;
    attempt(send);
}

// Each key is handled on its own, so a missing one leaves its part of the player's data alone.
// Coins and powerups also need a current user, and the race needs a presenter to hold it.
void PvpStatePlayQuiz::applyReply(const Value& reply, const std::shared_ptr<QuizMachine>& quizMachine) {
    if (!reply.isObject()) return;
    const auto user = pvpStatePlayQuizSendCurrentUser();
    if (reply.has("newAchievements"))
        if (IAchievementController* achievements = IAchievementController::installed())
            achievements->handleAchievementResponse(reply);
    // The test is whether a value was read, not whether it is above zero, so a balance of 0 is
    // applied as well.
    if (const auto cash = Balance::read(reply, "cash"); cash && user) user->updateAndCacheCoins(*cash);
    if (reply.has("race") && quizMachine && quizMachine->getPresenter())
        quizMachine->getPresenter()->masteryRaceInfo = std::make_shared<MasteryRaceInfo>(reply.get("race"));
    if (reply.has("badges"))
        if (IPartyService* party = IPartyService::installed()) party->updateBadgesData(reply.get("badges"));
    if (const auto powerups = Balance::read(reply, "powerups"); powerups && user)
        user->updateAndCachePowerups(*powerups);
}

}  // namespace qx
