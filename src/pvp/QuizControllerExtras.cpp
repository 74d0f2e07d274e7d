// The quiz controller's offered playlists, power-ups, song extras, chat context, loading clock
// and pausing.
#include "pvp/QuizController.h"

#include <cmath>

#include "core/log/Logger.h"
#include "core/util/Balance.h"
#include "core/native/IQXFacebook.h"
#include "core/native/NativeServiceRegistry.h"
#include "core/value/Json.h"
#include "platform/InstanceResets.h"
#include "platform/Loop.h"
#include "pvp/PvPController.h"
#include "server/ServerCallEvent.h"
#include "server/ServerCallManager.h"
#include "server/SessionProxy.h"
#include "server/User.h"
#include "shop/PowerUpError.h"
#include "tracking/TrackerController.h"
#include "ui/IScreenManager.h"
#include "ui/navigation/ScreenManager.h"

namespace qx {

namespace {

constexpr const char* TAG = "QuizController";
constexpr const char* CONCERT_COUNTER = "bandsintown_detailsScreenOpened";

// One paused flag for the whole app.
bool& paused() {
    // Lives outside the controller object, so replacing the controller does not end a pause;
    // resetInstance clears it.
    static bool flag = false;
    return flag;
}

const InstanceResets::Registration quizControllerResetRegistration(InstanceResets::Game, &QuizController::resetInstance);

// Null when nothing is installed or when the installed manager is of another class, so callers
// must test the result.
ScreenManager* screens() { return dynamic_cast<ScreenManager*>(IScreenManager::installed()); }

// The signed-in player; null without one.
std::shared_ptr<User> signedInUser() {
    // Checked before instance() is called. A session without a user id counts as nobody signed in.
    if (!SessionProxy::exists()) return nullptr;
    SessionProxy& session = SessionProxy::instance();
    return session.getUserId() ? session.getUser() : nullptr;
}

void trackClick(const std::string& item) {
    ScreenManager* manager = screens();
    // The click is sent even without a screen manager, just with no page name.
    if (TrackerController* tracker = TrackerController::instance())
        tracker->pageAction(manager ? manager->getCurrentScreenPageTrackingName() : std::nullopt, "click", item);
}

}  // namespace

// Clears the flag without dispatching pausedGame, so listeners are not told of a resume.
void QuizController::resetInstance() { paused() = false; }

// --- Playlist choice

void QuizController::shuffleGenres() { _shuffledGenres = _shuffleService.getShuffledPlaylists(_shuffledGenres); }

void QuizController::shuffleForBestOutcomeGenres() {
    // The current list is the input and the result replaces it, so repeated calls work on what the
    // last shuffle left.
    _shuffledGenres = _shuffleService.getShuffleForBestOutcome(_shuffledGenres);
}

std::vector<PlaylistPtr> QuizController::shufflePlaylistsForVip(int count, const Value& idsToExclude) {
    std::vector<PlaylistPtr> drawn = _shuffleService.getShuffledPlaylistsForVip(count, _previousVipShuffleIds, idsToExclude);
    // Cleared only after the draw has used it, so the service is given the ids of the last draw
    // alone: after drawing A and B, then C and D, the third call passes C and D.
    _previousVipShuffleIds.clear();
    for (const PlaylistPtr& playlist : drawn) _previousVipShuffleIds.push_back(playlist->getId());
    return drawn;
}

bool QuizController::userOwnPlaylist(const std::string& playlistId) const {
    const std::shared_ptr<User> user = signedInUser();
    // Without a signed-in player the answer is false.
    return user && user->isOwningGenreId(playlistId);
}

// --- Power-ups

int QuizController::getUserPowerUpsCount() const {
    const std::shared_ptr<User> user = signedInUser();
    // The return value 0 stands both for no player and for no power-ups left; only the log entry
    // tells them apart.
    if (!user) {
        Logger::deprecatedError("getUserPowerUpsCount", "no user");
        return 0;
    }
    return user->powerups();
}

FuturePtr QuizController::usePowerUp(const Value& context) {
    const std::shared_ptr<User> user = signedInUser();
    if (!user) {
        Logger::deprecatedError("usePowerUp", "no user");
        return Future::completed();
    }
    // A true result leads to the purchase popup, and nothing is sent to the server. Without a
    // screen manager to show it, the caller gets a failed future instead.
    if (user->usePowerUp()) {
        if (ScreenManager* manager = screens()) return manager->showBuyPowerUpsPopUp();
        return Future::failed(Value(PowerUpError::NOT_ENOUGH_POWER_UP));
    }
    // A context that is not an object, such as the null value from usePowerUp(), becomes an empty
    // object. The user id is set afterwards, so it replaces a "userId" the context may carry.
    Value data = context.isObject() ? context : Value::object();
    data.set("userId", user->getUserId());
    // Held weakly, so that a request under way does not keep the player object alive; if it is
    // gone when the reply comes, the count is dropped.
    std::weak_ptr<User> spender = user;
    ServerCallManager::instance().usePowerUp(data, [spender](const ServerCallEventPtr& event) {
        const std::string reply = event ? event->target.data : std::string();
        Logger::info("Power up left: " + reply);
        // A missing event gives an empty text, and a failed parse becomes a null value, so neither
        // needs a branch of its own.
        const Either parsed = Json::parse(reply);
        // A reply without a count (an error reply) leaves the count as spent here.
        const Value answer = parsed.isRight() ? parsed.getRight() : Value();
        if (answer.has("error")) return;
        const std::optional<std::int32_t> count = Balance::read(answer, "powerup");
        if (!count) return;
        // The server's count replaces the local one instead of being added to it: a count read as
        // 4 sets the balance to 4.
        if (const std::shared_ptr<User> owner = spender.lock()) owner->setPowerups(*count);
    });
    // Returned without waiting for the reply, so the caller can go on at once; a later error reply
    // does not change this future.
    return Future::completed();
}

// --- After a round

std::vector<std::shared_ptr<ILikeableObject>> QuizController::getSongsForCurrentQuiz(const Quiz& quiz) {
    // Null questions and questions without an answer song are left out, so positions need not
    // match question numbers: five questions, one without a song, give four entries.
    std::vector<std::shared_ptr<ILikeableObject>> songs;
    for (const QuestionPtr& question : quiz.getQuestions())
        if (question)
            if (SongPtr song = question->getAnswerSong()) songs.push_back(std::move(song));
    return songs;
}

// --- Song extras

void QuizController::showYouTubePopUp(const SongPtr& song, std::function<void()> closeCallback) {
    if (ScreenManager* manager = screens()) {
        // An absent id is passed on as a null value, so the video can also be shown with nobody
        // signed in.
        const std::optional<std::string> userId = SessionProxy::exists() ? SessionProxy::instance().getUserId() : std::nullopt;
        manager->showYouTubeVideo(song, userId ? Value(*userId) : Value(), std::move(closeCallback));
    }
    trackClick("youtube");
}

void QuizController::showArtistEventDetailsScreen(const Value& concertEvent, std::function<void()> closeCallback) {
    // Tracked before the details screen is requested, so the page name is read while the screen
    // the click came from is still current.
    trackClick("on tour info");
    ServerCallManager::instance().incrementCounter(CONCERT_COUNTER);
    if (ScreenManager* manager = screens()) manager->showArtistEventDetailsScreen(concertEvent, std::move(closeCallback));
}

void QuizController::showSocialPopUp(const std::string& popupType, const Value& data, std::function<void()> closeCallback) {
    // Stays false when there is no native registry or it offers no Facebook service.
    bool loggedIn = false;
    if (auto registry = NativeServiceRegistry::instance(); registry && registry->facebook())
        loggedIn = registry->facebook()->isLogIn();
    if (ScreenManager* manager = screens()) manager->showSocialFeaturePopUp(popupType, loggedIn, data, std::move(closeCallback));
}

void QuizController::trackPlaybackSamples(const Value& samples) {
    // Null, values that are not lists and empty lists end here, without a server call.
    if (!samples.isList() || samples.empty()) return;
    ServerCallManager::instance().trackPlaybackSamples(samples);
}

// --- Chat

Value QuizController::getQuizContextForChat(const std::string& quizDate) const {
    PvPController* challenges = PvPController::instance();
    const PvPStatusPtr active = challenges ? challenges->getActivePvpStatus() : nullptr;
    if (!active) return Value();
    const QuizPtr& quiz = active->getQuiz();
    // A challenge can be active without a round, and then there is no context either.
    if (!quiz) return Value();
    const Quiz::Scores scores = quiz->getScores();
    // Once the opponent has played, the state is reported as completed whatever the quiz's own
    // state says; before that, the quiz's state is passed on.
    const std::string state = quiz->hasOpponentPlayed() ? std::string(Quiz::STATE_COMPLETED) : quiz->getCurrentState();
    // The player is the sender: scores of 300 for the user and 250 for the opponent become
    // senderScore 300 and opponentScore 250. The date is passed through as given.
    return Value::object({{"quiz", Value::object({{"state", state},
                                                  {"genreName", quiz->getPlaylistName()},
                                                  {"senderScore", scores.user},
                                                  {"opponentScore", scores.opponent},
                                                  {"contextQuizDate", quizDate}})}});
}

// --- Loading time

void QuizController::trackStartLoadingQuiz() {
    Logger::info(TAG, "Start loading quiz");
    _loadingStartTime = static_cast<std::int64_t>(Loop::current().now());
}

void QuizController::trackFinishLoadingQuiz() {
    // Dividing by 1000 as a double keeps the fraction: a start at 12000 and a finish at 14500 give
    // 2.5 seconds. Call trackStartLoadingQuiz first for each load, or the time is measured from an
    // earlier start, or from 0.
    const double seconds = static_cast<double>(static_cast<std::int64_t>(Loop::current().now()) - _loadingStartTime) / 1000;
    std::string text = Json::stringify(Value(seconds));
    Logger::info(TAG, "Quiz loaded in " + text + "s");
}

// --- Pause and resume

void QuizController::pauseGame(bool fromFocusOut) {
    if (paused()) return;
    // Set before the dispatch, so a listener that calls pauseGame again returns at once. A
    // repeated pause sends no second signal, and the source given with the first one stands.
    paused() = true;
    _pausedGame.dispatch(true, fromFocusOut);
}

void QuizController::resumeGame(bool fromFocusIn) {
    // The flag does not record what caused the pause, so one resumeGame call ends it, whether it
    // came from a focus change or not. Without a pause nothing is dispatched.
    if (!paused()) return;
    paused() = false;
    _pausedGame.dispatch(false, fromFocusIn);
}

}  // namespace qx
