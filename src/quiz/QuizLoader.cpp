/*
 * Requests a round on construction, builds the current and previous rounds and the opponent's
 * badge from the reply, and starts loading the songs. onReply checks the reply before readReply
 * takes anything from it; _completion then completes, or fails for a failed request or an unfit
 * reply. setPreviousQuizLevel has to be called before the reply arrives, because the mastery is
 * compared while it is read. After cleanUp a reply that still arrives is checked but not read.
 */
#include "quiz/QuizLoader.h"

#include <charconv>
#include <utility>

#include "core/log/ErrorType.h"
#include "core/log/Logger.h"
#include "core/util/TimeUtil.h"
#include "core/value/Json.h"
#include "quiz/Song.h"
#include "quiz/SoundProblemEvent.h"
#include "server/QXVonoServerRequest.h"
#include "server/SessionProxy.h"
#include "server/User.h"
#include "tracking/ITrackedSong.h"
#include "tracking/SongClientLog.h"
#include "tracking/TrackerController.h"

namespace qx {

namespace {

// A song as the song client log reads it.
class TrackedSong : public ITrackedSong {
public:
    explicit TrackedSong(const Song& song) : _song(song) {}
    std::string getId() const override { return _song.getId().value_or(""); }
    std::string getArtist() const override { return _song.getArtist(); }
    std::string getTitle() const override { return _song.getTitle(); }
    std::string albumASIN() const override { return _song.albumASIN(); }

private:
    // Borrowed, not owned: the adapter must not outlive the song. The listener in readReply uses
    // it only while it handles the event that carries the song.
    const Song& _song;
};

// A level key as a number; -1 when it is none.
int levelOf(const std::string& key) {
    int level = -1;
    const auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), level);
    // The whole key must be a number: "3" gives 3, while "3x", an empty key and a number too large
    // for int give -1.
    return error == std::errc() && end == key.data() + key.size() ? level : -1;
}

std::optional<std::string> orNone(const std::string& text) {
    return text.empty() ? std::nullopt : std::optional<std::string>(text);
}

}  // namespace

// _vipBoostGiven remembers that the caller asked for the boost; readReply looks at the opponent's
// VIP date only when it did not.
QuizLoader::QuizLoader(std::string loaderId, Value quizRequestData, bool hasVipBoost, bool isResumingQuiz,
                       bool forceCreate, std::function<void()> quizReceivedCallback)
    : _id(std::move(loaderId)),
      _hasVipBoost(hasVipBoost),
      _vipBoostGiven(hasVipBoost),
      _quizReceivedCallback(std::move(quizReceivedCallback)) {
    // The code below reads keys and sets values, so anything but an object is replaced by an empty
    // one.
    if (!quizRequestData.isObject()) quizRequestData = Value::object();
    for (const std::string& key : quizRequestData.keys()) {
        // A key without a value is only logged; the request still goes out with it.
        if (quizRequestData.get(key).isNull())
            Logger::customError(ErrorType::ERROR_GAME_STATE_QUIZ, "quizRequestData has no value for " + key);
    }
    if (isResumingQuiz) quizRequestData.set("resumingTimestamp", Value(TimeUtil::getCurrentTimestampInSeconds()));
    if (forceCreate) quizRequestData.set("forceCreate", Value(true));

    // The callback captures this and may run after the loader is gone; the guard expires with
    // _life and makes it return before it touches a member.
    const Guard alive = _life.guard();
    FuturePtr request = QXVonoServerRequest::call(PATH, quizRequestData);
    // Stored before onResult is attached, since the callback clears _request. Were the result
    // already there and the callback run at once, a later assignment would bring the finished
    // request back.
    _request = request;
    request->onResult([this, alive](const Either& result) {
        if (alive.expired()) return;
        _request = nullptr;
        if (result.isLeft()) {
            _completion->fail(result.getLeft());
            return;
        }
        onReply(result.getRight());
    });
}

QuizLoader::~QuizLoader() = default;

// Until this is called _previousPlaylistId is empty and readReply leaves the server's mastery as
// it is.
void QuizLoader::setPreviousQuizLevel(std::string playlistId, int masteryXp) {
    _previousPlaylistId = std::move(playlistId);
    _previousMastery = masteryXp;
}

void QuizLoader::onReply(const Value& reply) {
    // A round that cannot be played (or of no known turn state), or a previous round that is no
    // round object, is as corrupted as a missing one: the game ends as for any failed request.
    const Value& quiz = reply.get("quiz");
    const Value& state = quiz.get("currentState");
    // Quiz::isPlayable looks only at the questions, so the turn state is checked separately.
    const bool knownState = state.isText() && (state.text() == Quiz::STATE_INIT || state.text() == Quiz::STATE_SECOND_PLAYER_TURN ||
                                               state.text() == Quiz::STATE_COMPLETED);
    const Value& previous = reply.get("previousQuiz");
    if (!reply.isObject() || !Quiz::isPlayable(quiz) || !knownState || !reply.has("opponentId") ||
        !(previous.isNull() || previous.isObject())) {
        _completion->fail(Value(CORRUPTED_DATA));
        return;
    }
    // Reading comes first, so that whoever waits on the completion finds the round in place. After
    // cleanUp the completion still completes, but there is no round to find.
    if (!_cleanedUp) readReply(reply);
    _completion->complete();
}

void QuizLoader::readReply(const Value& reply) {
    _rawData = reply;
    if (!_vipBoostGiven) {
        const Value& vipEnd = reply.get("opponentVipEndDate");
        // The end is exclusive: with an end of 1000 the boost holds at 999 and is gone at 1000. It
        // must be settled before the songs are loaded below, as it is passed to them.
        _hasVipBoost = !vipEnd.isNull() && TimeUtil::getCurrentTimestampInSeconds() < vipEnd.toInt();
    }
    readBadge(reply.get("opponentBadgeDisplay"));
    _quiz = std::make_shared<Quiz>(reply.get("quiz"));
    // Mastery belongs to a playlist, so it is compared only for the same one. A known 120 against
    // a server value of 100 adds the missing 20; a server value of 150 is kept, so the adjustment
    // never lowers it.
    if (_previousPlaylistId && *_previousPlaylistId == _quiz->getPlaylistId()) {
        const int missing = _previousMastery - _quiz->getUserMastery();
        if (missing > 0) _quiz->increaseUserMastery(missing);
    }
    if (const Value& previous = reply.get("previousQuiz"); !previous.isNull())
        _previousQuiz = std::make_shared<Quiz>(previous);

    _quizSongLoader = std::make_shared<QuizSongLoader>();
    // Attached before load so that problems raised during that call are logged too.
    _quizSongLoader->addEventListener(SoundProblemEvent::PROBLEM, [this](SoundProblemEvent& e) {
        // Kept in a local because the log receives a pointer to it; the adapter has to live until
        // clientLog has returned.
        const std::optional<TrackedSong> song = e.song ? std::optional<TrackedSong>(TrackedSong(*e.song)) : std::nullopt;
        const SongClientLog log(e.errorType, _quiz ? orNone(_quiz->getPlaylistId()) : std::nullopt,
                                _quiz ? orNone(_quiz->getPlaylistName()) : std::nullopt, song ? &*song : nullptr, e.url);
        if (TrackerController* tracker = TrackerController::instance()) tracker->clientLog(log);
    }, _life);
    _quizSongLoader->load(_quiz->getQuestions(), _hasVipBoost);

    // Runs once the songs have started loading but before _completion completes, so the callback
    // can already use the round.
    if (_quizReceivedCallback) _quizReceivedCallback();
    warnIfFishy(reply);
}

void QuizLoader::readBadge(const Value& display) {
    if (!display.isObject() || display.empty()) return;
    // The object is expected to hold the one badge the opponent displays; with several, the one
    // visited last is taken, at its highest level earned.
    for (const std::string& badgeId : display.keys()) {
        const Value& badge = display.get(badgeId);
        // Starting at 0 means only levels of 1 and up count, and the -1 of an unreadable key never
        // wins. A badge without levels is still created, with level 0 and 0 times earned.
        int level = 0;
        int timesEarned = 0;
        const Value& levels = badge.get("levels");
        if (levels.isObject()) {
            for (const std::string& key : levels.keys()) {
                const int candidate = levelOf(key);
                // Levels are compared as numbers, so "10" beats "9". For keys "1", "3" and "x" the
                // result is level 3 with the count stored under "3".
                if (candidate > level) {
                    level = candidate;
                    timesEarned = static_cast<int>(levels.get(key).toInt());
                }
            }
        }
        _opponentPartyBadge =
            std::make_shared<PartyBadge>(badgeId, timesEarned, badge.get("lastUpdatedTime").toNumber(), level);
    }
}

void QuizLoader::warnIfFishy(const Value& reply) const {
    // The received callback runs just before this and could have called cleanUp, which clears
    // _quiz.
    if (!_quiz) return;
    const std::string trackingId = reply.get("trackingId").toText();
    // The short form leaves the questions out, so both warnings carry only the round's identity,
    // state and playlist.
    const std::string round = Json::stringify(_quiz->toObject());
    if (const std::optional<std::string> me = SessionProxy::instance().getUserId(); me && _quiz->isUserFishy(*me)) {
        const std::shared_ptr<User>& user = SessionProxy::instance().currentUser();
        const bool preloading = user && user->getFlagValue("quizPreloadingEnabled").isSet();
        Logger::warn(std::string("[QuizLoader] I'm fishy - ") + "preloadingEnabled:" + (preloading ? "on" : "off") + " <" +
                     trackingId + "> " + round);
    }
    // Both checks only log; a marked player does not stop the round.
    if (_quiz->isUserFishy(reply.get("opponentId").toText()))
        Logger::warn("[QuizLoader] Opponent is fishy", "<" + trackingId + "> " + round);
}

// The flag is not reset in the code here, so a cleaned-up loader reads no later reply. The badge
// and the boost setting stay as they were.
void QuizLoader::cleanUp() {
    _cleanedUp = true;
    _rawData = Value();
    // Aborted explicitly because the pointer is shared: letting go of it would not end the loading
    // while something else still holds the song loader.
    if (_quizSongLoader) _quizSongLoader->abort();
    _quizSongLoader = nullptr;
    _quiz = nullptr;
    _previousQuiz = nullptr;
    _request = nullptr;
}

}  // namespace qx
