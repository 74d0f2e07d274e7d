/*
 * Loads one practice round and leaves it ready to play on the machine. Entry starts the timings,
 * shows the loading screen and sends the request, at once or after the previous game's pending
 * future. A usable reply is turned into a record the PvP model can read, the bot's answers are
 * added, and a new round machine is stored before the state completes. A transport failure or an
 * unusable reply aborts instead. Callbacks check the entry's guard, so a reply that comes after
 * onExit is ignored.
 */
#include "practice/PracticeModeStatePrepareQuiz.h"

#include <cmath>

#include "core/log/Error.h"
#include "core/log/Logger.h"
#include "core/native/NativeServiceRegistry.h"
#include "core/util/Balance.h"
#include "core/value/Json.h"
#include "platform/Loop.h"
#include "practice/PracticeModeMachine.h"
#include "pvp/PvpStateViewHelper.h"
#include "quiz/Quiz.h"
#include "quiz/QuizMachine.h"
#include "quiz/QuizPresenter.h"
#include "server/IMusicShopController.h"
#include "server/ServerCallManager.h"
#include "server/SessionProxy.h"
#include "server/User.h"
#include "shop/UserPlaylistInfo.h"
#include "tracking/DurationTracker.h"
#include "tracking/DurationType.h"
#include "tracking/TrackerController.h"

namespace qx {

namespace {

// Null without a session proxy, so callers test the result before using it.
std::shared_ptr<User> currentUser() { return SessionProxy::exists() ? SessionProxy::instance().currentUser() : nullptr; }

}  // namespace

// Builds the record without touching the model. Both levels get the same number: a "genreXp" of
// 350 gives 350 and 350, while a missing, non-numeric or zero one falls back to the user's stored
// experience for the playlist, and to 0 when there is no user or no entry for it.
Value PracticeModeStatePrepareQuiz::practiceQuizRecord(const Value& quizDatas, const std::string& botId) {
    const std::string genreId = quizDatas.get("genreId").toText();
    PlaylistPtr playlist;
    if (IMusicShopController* catalogue = IMusicShopController::installed())
        playlist = catalogue->getPlaylistByIdIncludeHidden(genreId);
    // A playlist the catalogue lacks still makes a round, without its name, pictures and locales.
    Value locales = Value::list();
    if (playlist)
        for (const std::string& locale : playlist->locales()) locales.push(locale);
    int xp = 0;
    const Value& genreXp = quizDatas.get("genreXp");
    if (genreXp.isNumber() && genreXp.toNumber() != 0) {
        xp = static_cast<int>(genreXp.toNumber());
    } else if (const auto user = currentUser()) {
        if (const auto info = user->getUserPlaylistInfo(genreId)) xp = info->xp();
    }
    // The clock is in milliseconds and the record in whole seconds: 1500999 becomes 1500.
    return Value::object({{"createdAt", static_cast<std::int64_t>(Loop::current().epochMs() / 1000)},
                          {"createdBy", botId},
                          {"currentState", "secondPlayerTurn"},
                          {"genreDynamicPicUrl", playlist ? playlist->getDynamicPicUrl() : std::string()},
                          {"genreId", quizDatas.get("genreId")},
                          {"genreLocales", locales},
                          {"genreName", playlist ? playlist->getName() : std::string()},
                          {"genrePicUrl", playlist ? playlist->getPicUrl() : std::string()},
                          {"lastNotification", Value()},
                          {"linkType", "practice"},
                          {"opponentLevel", xp},
                          {"userLevel", xp},
                          {"questions", quizDatas.get("questions")}});
}

void PracticeModeStatePrepareQuiz::onEnter(const Value&) {
    PracticeModeMachine& practice = getMachine();
    const PvPModelPtr model = getModel();
    if (!model) return;
    // 1. The timings.
    DurationTracker& durations = DurationTracker::instance();
    // This log is kept on the machine and so outlasts the state; the data log below covers just
    // the request and is closed here.
    practice.durationLog = durations.startDurationTracking(DurationType::LOAD_PRACTICE_QUIZ);
    _dataLog = durations.startDurationTracking(DurationType::LOAD_PRACTICE_QUIZ_DATA);
    // 2. The loading screen at once.
    _screen = PvpStateViewHelper::createLoadingScreen(model, model->playlistName, true, true);
    // 3. The previous game's result reaches the server first.
    const FuturePtr previous = practice.previousWaitingCallback;
    // With no previous future, or one already complete, the request goes out within this call.
    if (previous && !previous->isComplete()) {
        const Guard alive = _entry.guard();
        previous->onResult([this, alive] {
            if (!alive.expired()) requestQuiz();
        });
        return;
    }
    requestQuiz();
}

// Ending the entry first makes the pending callbacks harmless, since they hold a plain this and
// test the guard before using it. The screen lives on through the round machine's view once
// setUpQuiz has stored it there.
void PracticeModeStatePrepareQuiz::onExit(const Value&) {
    _entry.end();
    _screen = nullptr;
    _dataLog = nullptr;
}

// Runs directly from onEnter or later from the previous game's future, so it fetches the model
// again instead of relying on the earlier check.
void PracticeModeStatePrepareQuiz::requestQuiz() {
    const PvPModelPtr model = getModel();
    if (!model) return;
    const std::string genreId = model->prepareQuizRequestData().get("genreId").toText();
    const Guard alive = _entry.guard();
    ServerCallManager::instance().practiceQuizGet(
        genreId,
        [this, alive](const ServerCallEventPtr& event) {
            if (!alive.expired()) onQuizGetResult(event);
        },
        [this, alive](const ServerCallEventPtr&, const std::string&) {
            if (!alive.expired()) onQuizGetIOError();
        });
}

void PracticeModeStatePrepareQuiz::onQuizGetIOError() {
    Logger::warn("[PracticeModeStatePrepareQuiz.onQuizGetIOError] - IOError");
    // Moving the log out empties the member, so the same timing can't be closed a second time.
    if (DurationLogPtr log = std::move(_dataLog)) log->completeWithFailureError(IO_ERROR_ID);
    triggerAbort();
}

// Every bad reply ends in the same abort, and only the logged text differs. An empty body or
// broken JSON leaves reply unset and logs "UNKNOWN"; {"error": "X"} resets reply and logs "X".
// Broken JSON is also logged as a caught error.
void PracticeModeStatePrepareQuiz::onQuizGetResult(const ServerCallEventPtr& event) {
    const std::string text = event ? event->target.data : std::string();
    Value reply;
    std::string errorText = "UNKNOWN";
    if (!text.empty()) {
        const Either parsed = Json::parse(text);
        if (parsed.isLeft())
            Logger::caughtError(Error(parsed.getLeft().toText(), 0, "SyntaxError"));
        else
            reply = parsed.getRight();
    }
    if (reply.isObject() && reply.has("error")) {
        errorText = reply.get("error").toText();
        reply = Value();
    }
    // A reply without a round that can be played fails as an empty one does.
    if (!reply.isObject() || reply.size() == 0 || !Quiz::isPlayable(reply.get("quizDatas"))) {
        if (DurationLogPtr log = std::move(_dataLog)) log->completeWithFailureGeneral();
        Logger::warn("[PracticeModeStatePrepareQuiz.onQuizGetResult] - FAIL, " + errorText);
        triggerAbort();
        return;
    }
    Logger::debug("Success!!");
    // The round must be set up before triggerComplete, because the states that follow take the
    // round machine and the current quiz from what is stored here.
    setUpQuiz(reply);
    if (const auto registry = NativeServiceRegistry::instance())
        if (const auto& ads = registry->adManager()) ads->loadInterstitials();
    if (DurationLogPtr log = std::move(_dataLog)) log->completeWithSuccess();
    triggerComplete();
}

// The order of the steps matters: the bot can answer only after the model has made currentQuiz
// from the record, and the presenter is built on that same quiz.
void PracticeModeStatePrepareQuiz::setUpQuiz(const Value& reply) {
    PracticeModeMachine& practice = getMachine();
    const PvPModelPtr model = getModel();
    PracticeModeService* service = practice.practiceModeService();
    if (!model || !service) return;
    // 1. Kept for the result post.
    service->cacheQuizDataFromServer(reply);
    // 2. The round, as if the bot had sent it.
    model->processQuizDataFromServer(
        Value::object({{"quiz", practiceQuizRecord(reply.get("quizDatas"), service->userId())}}), nullptr, nullptr, nullptr);
    // 3. The bot answers the first question.
    service->updateBotAnswers(model->currentQuiz);
    // 4. The balance with the entry taken off.
    if (const auto cash = Balance::read(reply, "userCash"))
        if (const auto user = currentUser()) user->updateAndCacheCoins(*cash);
    // 5. The round machine on the loading screen.
    auto presenter = std::make_shared<QuizPresenter>(model->currentQuiz, model, false);
    // The old machine is taken out of the member before it is destroyed, so nothing reached from
    // destroy finds it there as the current one.
    if (auto old = std::move(practice.quizMachine)) old->destroy();
    practice.quizMachine = std::make_shared<QuizMachine>(presenter);
    // The round machine takes over the loading screen already on display, so the player sees no
    // second one.
    practice.quizMachine->view = _screen;
    if (_screen) {
        _screen->setPresenter(presenter, QuizRetrievingStatus::QUIZ_ALREADY_LOADED);
        _screen->updatePvpData(model->opponentName, model->playlistName, model->opponentFbId, model->opponentId);
        PvpStateViewHelper::updateLoadingScreenWithQuizData(_screen, model);
    }
    // 6. The entry's economy event.
    if (TrackerController* tracker = TrackerController::instance())
        tracker->startPracticeGameTransaction(practice.practiceModePrice());
}

}  // namespace qx
