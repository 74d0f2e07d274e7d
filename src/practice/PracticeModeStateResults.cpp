/*
 * Settles a finished round: counts it, updates mastery, posts the answers, tracks the end of the
 * game and passes the chosen leave type on as the completion value. The post is a shared object
 * owned by its request callbacks, so it can finish after the state has been left. Its future, also
 * stored on the machine, completes on a reply and fails after the second failed attempt. The state
 * keeps only a weak link to the post, and the post only a weak link to the state's timing.
 */
#include "practice/PracticeModeStateResults.h"

#include <vector>

#include "core/async/TriggerFuture.h"
#include "core/log/Logger.h"
#include "core/util/Translations.h"
#include "core/value/Json.h"
#include "practice/PracticeModeMachine.h"
#include "pvp/PvpStatePlayQuiz.h"
#include "pvp/QuizController.h"
#include "pvp/TrackedQuestion.h"
#include "quiz/QuizMachine.h"
#include "server/Counter.h"
#include "server/IGameHost.h"
#include "server/IMasteryManager.h"
#include "server/ServerCallManager.h"
#include "server/SessionProxy.h"
#include "server/User.h"
#include "server/UserCounterController.h"
#include "tracking/DurationTracker.h"
#include "tracking/DurationType.h"
#include "tracking/LogContext.h"
#include "tracking/TrackerController.h"

namespace qx {

namespace {

// Null without a session proxy; the saved answers are then neither stored nor cleared.
std::shared_ptr<User> practiceModeStateResultsCurrentUser() { return SessionProxy::exists() ? SessionProxy::instance().currentUser() : nullptr; }

}  // namespace

// One game's result post; held by the request's callbacks, not by the machine.
struct PracticeModeStateResults::ResultPost {
    std::shared_ptr<QuizMachine> quizMachine;
    // The request's content: answers, playlist id and questions. It stays unchanged between
    // attempts, so a retry sends the same result.
    Value fields;
    std::string botId;
    std::string roundId;
    // The same future the machine holds as waitingForAllAsyncCalls. It stays pending while the
    // retry popup is open.
    TriggerFuturePtr sent;
    // The state's finish timing while the state holds it.
    std::weak_ptr<DurationLog> finishLog;
    // Set while the machine waits for this post to end.
    std::shared_ptr<PracticeModeMachine> waitingMachine;
    // Requests started so far: 1 when the first failure arrives, which offers a retry, and 2 at
    // the next, which gives up.
    int attempts = 0;
};

namespace {

using Post = PracticeModeStateResults::ResultPost;

// Declared ahead because onFailure's retry calls attempt, and attempt in turn hands onFailure to
// the request.
void attempt(const std::shared_ptr<Post>& post);

// Ends the post on any reply. Text that can't be parsed is logged and skips applyReply, but the
// quiz finish, the future and the quizResultsSent signal still follow, so nobody waiting on them
// is left hanging.
void onReply(const std::shared_ptr<Post>& post, const ServerCallEventPtr& event) {
    // Any reply counts; its "error" key is not looked at.
    if (const auto user = practiceModeStateResultsCurrentUser()) user->clearQuizProgressWith(post->botId);
    const Either parsed = Json::parse(event ? event->target.data : std::string());
    if (parsed.isLeft()) {
        Logger::deprecatedError("Wrong Formatted JSON data", parsed.getLeft().toText());
    } else {
        if (const DurationLogPtr log = post->finishLog.lock()) log->completeWithSuccess();
        // The achievements it lists, "cash", "race", "badges" and "powerups".
        PvpStatePlayQuiz::applyReply(parsed.getRight(), post->quizMachine);
    }
    // Taking the machine into a local ends the post's hold on it, yet keeps it alive until the
    // listeners called below have returned.
    const std::shared_ptr<PracticeModeMachine> keep = std::move(post->waitingMachine);
    post->quizMachine->completeQuizFinish();
    post->sent->complete();
    if (QuizController* controller = QuizController::instance()) controller->quizResultsSent.dispatch();
}

void onFailure(const std::shared_ptr<Post>& post, const ServerCallEventPtr& event) {
    const int errorId = event ? event->errorID : 0;
    IGameHost* host = IGameHost::installed();
    if (post->attempts == 1) {
        // The answers stay on the device until a later practice result goes through.
        if (const auto user = practiceModeStateResultsCurrentUser())
            user->setQuizProgressWith(post->botId, post->roundId, post->fields.get("answers").deepCopy());
        if (const DurationLogPtr log = post->finishLog.lock()) log->completeWithFailureError(errorId);
        // The closure owns the post, so the result survives while the popup is open even though
        // the request's own callbacks may be gone.
        auto retry = [post] {
            if (const DurationLogPtr log = post->finishLog.lock()) log->incrementNumAttempts();
            attempt(post);
        };
        if (!host) {
            // With no host there is nobody to ask, so the second attempt starts at once.
            retry();
            return;
        }
        host->showOneButtonPopup(Translations::getText("CONNECTION_ERROR_POPUP_TITLE"),
                                 Translations::getText("SEND_CHALLENGE_FAIL_POPUP_BODY"), retry,
                                 Translations::getText("RETRY_BTN"));
        return;
    }
    if (host)
        host->showErrorPopup(Translations::getText("CONNECTION_ERROR_POPUP_TITLE"),
                             Translations::getText("CHECK_NETWORK_ERROR_POPUP_BODY"), [] {
                                 if (IGameHost* h = IGameHost::installed()) h->showMainScreen();
                             });
    if (const DurationLogPtr log = post->finishLog.lock()) log->completeWithFailureError(errorId);
    // As in onReply, the machine outlives the listeners of the failing future. They get the error
    // id as text, "0" when there was no event.
    const std::shared_ptr<PracticeModeMachine> keep = std::move(post->waitingMachine);
    post->sent->fail(Value(std::to_string(errorId)));
}

void attempt(const std::shared_ptr<Post>& post) {
    // Counted before the request is made, so a failure reported from within the call already sees
    // the right number.
    ++post->attempts;
    // A copy per attempt: the request layer writes its own fields into what it is given.
    ServerCallManager::instance().practiceQuizFinish(
        post->fields.deepCopy(), [post](const ServerCallEventPtr& event) { onReply(post, event); },
        [post](const ServerCallEventPtr& event, const std::string&) { onFailure(post, event); });
}

}  // namespace

// Without a round or its presenter nothing is counted, posted or tracked.
void PracticeModeStateResults::onEnter(const Value&) {
    const std::shared_ptr<QuizMachine> round = quizMachine();
    if (!round || !round->getPresenter()) return;
    const QuizPresenterPtr& presenter = round->getPresenter();
    // 1. The counts.
    UserCounterController::instance().incrementCounter(Counter::NUM_PRACTICE_QUIZZES_PLAYED);
    LogContext::incrementPracticeQuiz();
    // 2. The outcome; no coins are counted here.
    const int difference = presenter->userQuizScore() - presenter->opponentQuizScore();
    if (difference > 0) {
        Logger::debug("PracticeMode", "User Won");
        UserCounterController::instance().incrementCounter(Counter::NUM_PRACTICE_QUIZZES_WON);
    } else if (difference == 0) {
        Logger::debug("PracticeMode", "User Tied");
    } else {
        Logger::debug("PracticeMode", "User Lost");
    }
    if (const QuizPtr& quiz = presenter->quizModel())
        if (IMasteryManager* mastery = IMasteryManager::installed())
            mastery->updateUserGenreMastery(quiz->getPlaylistId(), quiz->getUserMastery());
    // 3-4.
    postResult();
    trackGameEnd();
    // 5. The player's way out of the result screen.
    _leave = round->leaveQuizResults.add([this](const std::string& leaveType) { triggerComplete(Value(leaveType)); });
}

// Dropping the state's timing leaves the post with just its weak link. The post itself goes on,
// since the request's callbacks own it.
void PracticeModeStateResults::onExit(const Value&) {
    _leave.disconnect();
    _finishLog = nullptr;
}

// Needs a round with a presenter, which onEnter has checked. The future is put on the machine
// before the request starts, so whoever looks there finds it even if the reply is immediate.
void PracticeModeStateResults::postResult() {
    PracticeModeMachine& practice = getMachine();
    const std::shared_ptr<QuizMachine> round = quizMachine();
    const QuizPtr quiz = round->getPresenter()->quizModel();
    const PvPModelPtr& model = getModel();
    PracticeModeService* service = practice.practiceModeService();
    if (!quiz || !model || !service) return;
    auto sent = std::make_shared<TriggerFuture>();
    practice.waitingForAllAsyncCalls = sent;
    Value answers = Value::list();
    for (const QuestionPtr& question : quiz->getQuestions())
        if (question) answers.push(question->toUserResult());
    // The questions are those of the cached server reply, while the answers come from the quiz as
    // it was played.
    Value fields = Value::object({{"answers", answers},
                                  {"genreId", quiz->getPlaylistId()},
                                  {"questions", service->getCachedQuizDataFromServer().get("quizDatas").get("questions")}});
    _finishLog = DurationTracker::instance().startDurationTracking(DurationType::LOAD_PRACTICE_QUIZ_FINISH);
    // The values follow the order of ResultPost's fields, with attempts left at its default of 0;
    // a field added or moved there has to be matched here.
    auto post = std::make_shared<Post>(Post{round, std::move(fields), model->opponentId, quiz->getQuizUId(), sent, _finishLog, nullptr});
    _post = post;
    attempt(post);
}

// Call it before letting go of the machine. The reference is released when the post ends in
// onReply or onFailure, and a post that is gone or complete is given none.
void PracticeModeStateResults::holdMachineUntilPosted() {
    if (const std::shared_ptr<Post> post = _post.lock())
        if (!post->sent->isComplete()) post->waitingMachine = getMachine().shared_from_this();
}

void PracticeModeStateResults::trackGameEnd() {
    TrackerController* tracker = TrackerController::instance();
    const std::shared_ptr<QuizMachine> round = quizMachine();
    if (!tracker || !round) return;
    const QuizPresenterPtr& presenter = round->getPresenter();
    const QuizPtr& quiz = presenter->quizModel();
    if (!quiz) return;
    const int mine = presenter->userQuizScore();
    const int theirs = presenter->opponentQuizScore();
    // 1 for a win, 0 for a tie, -1 for a loss: 80 against 100 gives -1.
    const double result = mine == theirs ? 0 : mine > theirs ? 1 : -1;
    std::int32_t botRight = 0;
    std::vector<GameMoveTrack> moves;
    std::int32_t index = 0;
    for (const QuestionPtr& question : quiz->getQuestions()) {
        if (!question) continue;
        // The bot's right answers are counted here from the answer positions; the player's count
        // comes ready from the presenter.
        if (question->getOpponentAnswerPosition() == question->getAnswerPosition()) ++botRight;
        // The index counts only the moves recorded, so a null question leaves no gap: question,
        // null, question gives moves 0 and 1.
        moves.push_back(TrackerController::createGameMove(index++, TrackedQuestion(*question)));
    }
    tracker->gameEndPractice(quiz->getPlaylistId(), quiz->getPlaylistName(), quiz->getUserMastery(), result,
                             presenter->numberCorrectAnswers, mine, botRight, theirs, presenter->numberStarWon, moves);
}

}  // namespace qx
