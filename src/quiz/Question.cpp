/*
 * Settles which stored answer belongs to which side, scores the sides and drives the clip of the
 * song at the answer position. The scoring methods work from the stored picks and the streak
 * passed in, and change no state. Clip methods look the answer song up on each call and do
 * nothing, or return a default, when the position lies outside the song list. Fades are tweens on
 * the question itself, which passes the "volume" property on to the song, so stopSong cancels them
 * before it releases the clip.
 */
#include "quiz/Question.h"

#include <utility>

#include "app/config/GameConstants.h"
#include "core/log/Logger.h"
#include "platform/tween/Tween.h"
#include "quiz/QuizTimingUtil.h"
#include "quiz/SoundProblemEvent.h"

namespace qx {

namespace {

bool present(const Value& v) { return !v.isNull(); }

int intOf(const Value& v) { return static_cast<int>(v.toInt()); }

}  // namespace

Question::Question(const Value& data, bool isOpponentFirstPlayer) {
    if (data.has("type")) {
        _type = data.get("type").toText();
    } else {
        Logger::warn("No type has been found for this question", "Setting the type to title");
        _type = SONG_TYPE;
    }
    if (data.has("answerIndex"))
        _answerPosition = intOf(data.get("answerIndex"));
    else
        Logger::deprecatedError("No answer index has been found");
    if (const Value& songs = data.get("songs"); data.has("songs") && songs.isList()) {
        // The order must stay as sent: answerIndex and the players' picks are positions in this
        // list.
        for (std::size_t i = 0; i < songs.size(); ++i) _songs.push_back(std::make_shared<Song>(songs.at(i)));
    } else {
        Logger::deprecatedError("No songs have been found for this question");
    }

    // "firstUserAnswer" and "secondUserAnswer" are the order of play, not the sides.
    const Value& first = data.get("firstUserAnswer");
    const Value& second = data.get("secondUserAnswer");
    const bool hasFirst = present(first);
    if (hasFirst) {
        // A first answer is credited to the opponent for now, whatever isOpponentFirstPlayer says.
        // The block below overwrites it when a second answer exists and the user played first.
        if (first.has("answerTime")) _opponentAnswerTime = intOf(first.get("answerTime"));
        if (first.has("answerIndex")) _opponentAnswerPosition = intOf(first.get("answerIndex"));
    }
    // With a first answer of 3000 ms at index 1 and a second of 5000 ms at index 2, an opponent
    // who played first keeps 3000/1 and the user gets 5000/2. Otherwise the user gets 3000/1 and
    // the opponent 5000/2. Time and index are mapped separately, so a second answer holding just
    // one of them moves just that one.
    if (present(second)) {
        // The second answer is the second player's. The first player's side comes from the
        // first answer alone, so a lone second answer leaves that side unanswered.
        if (second.has("answerTime")) {
            const int secondTime = intOf(second.get("answerTime"));
            if (isOpponentFirstPlayer) {
                _userAnswerTime = secondTime;
            } else {
                _userAnswerTime = hasFirst && first.has("answerTime") ? intOf(first.get("answerTime")) : _userAnswerTime;
                _opponentAnswerTime = secondTime;
            }
        }
        if (second.has("answerIndex")) {
            const int secondPosition = intOf(second.get("answerIndex"));
            if (isOpponentFirstPlayer) {
                _userAnswerPosition = secondPosition;
            } else {
                _userAnswerPosition =
                    hasFirst && first.has("answerIndex") ? intOf(first.get("answerIndex")) : _userAnswerPosition;
                _opponentAnswerPosition = secondPosition;
            }
        }
    }
}

Question::~Question() = default;

SongPtr Question::answerSong() const {
    // The sign is tested before the cast to an unsigned index. With four songs, positions 0 to 3
    // pass, while -1 and 4 give null.
    if (_answerPosition < 0 || static_cast<std::size_t>(_answerPosition) >= _songs.size()) return nullptr;
    return _songs[static_cast<std::size_t>(_answerPosition)];
}

// The clip operations other than loadSong use the silent answerSong, so a bad index is logged when
// loading starts and not again on each position or progress query. The log shows position/count,
// such as 4/4.
SongPtr Question::getAnswerSong() const {
    SongPtr song = answerSong();
    if (!song) {
        Logger::deprecatedError("Cannot get the right Song", "answerPosition is out of range (" +
                                                                 std::to_string(_answerPosition) + "/" +
                                                                 std::to_string(_songs.size()) + ")");
    }
    return song;
}

// Replaces any earlier pick but leaves the stored score alone; that changes when Quiz::getScores
// next runs or setUserScore is called.
bool Question::setUserAnswer(int position, int time) {
    _userAnswerPosition = position;
    _userAnswerTime = time;
    return position == _answerPosition;
}

void Question::setOpponentAnswer(int position, int time) {
    _opponentAnswerPosition = position;
    _opponentAnswerTime = time;
}

// The position alone decides whether a pick is right. The user's position starts at 0, which can
// equal the answer position, so callers must first rule out an unanswered side by its time, as
// Quiz::getScores does.
int Question::score(int position, int time, int combo) const {
    if (position != _answerPosition) return 0;
    // Dividing by 1000.0 keeps the fraction: 2500 ms counts as 2.5 s.
    return GameConstants::scoreParams.answerPoints(time / 1000.0, combo);
}

int Question::computeUserScore(int userCombo) const { return score(_userAnswerPosition, _userAnswerTime, userCombo); }

int Question::computeOpponentScore(int opponentCombo) const {
    return score(_opponentAnswerPosition, _opponentAnswerTime, opponentCombo);
}

// The score takes the streak from before this question, so call computeUserScore with the same
// value first. A streak of 2 becomes 3 after a right pick.
int Question::computeUserCombo(int userCombo) const { return _userAnswerPosition == _answerPosition ? userCombo + 1 : 0; }

int Question::computeOpponentCombo(int opponentCombo) const {
    return _opponentAnswerPosition == _answerPosition ? opponentCombo + 1 : 0;
}

// An unanswered question is written with time -1 and index 0, so the time is what tells it from a
// real pick of the first song.
Value Question::toUserResult() const {
    return Value::object({{"answerTime", Value(_userAnswerTime)},
                          {"answerIndex", Value(_userAnswerPosition)},
                          {"usedPowerUp", Value(_userUsedPowerUp)}});
}

// --- Clip

std::weak_ptr<ITweenTarget> Question::tweenSelf() {
    // The cast needs a shared pointer, hence the lock. For a question not owned by a shared_ptr
    // the result is an empty weak pointer.
    return std::static_pointer_cast<Question>(weak_from_this().lock());
}

// Without an answer song the method returns before it uses either callback, so a caller cannot
// rely on being called back.
void Question::loadSong(Song::LoadCallback callback, bool hasVipBoost, Song::DownloadListener onDownloading) {
    SongPtr song = getAnswerSong();
    if (!song) return;
    // Ending the subscription of an earlier load keeps a second call from raising each problem
    // twice.
    _songProblems.end();
    // The song is captured weakly because the song holds this listener; a strong pointer would
    // make it keep itself alive. Subscribing before load also catches a problem raised during that
    // call.
    song->addEventListener(SoundProblemEvent::PROBLEM, [this, weakSong = std::weak_ptr<Song>(song)](SoundProblemEvent& e) {
        dispatchEvent(std::make_shared<SoundProblemEvent>(e.errorType, e.url, weakSong.lock()));
    }, _songProblems);
    song->load(std::move(callback), hasVipBoost, std::move(onDownloading));
}

void Question::abortSong() {
    if (SongPtr song = answerSong()) song->abort();
}

void Question::checkSong() {
    if (SongPtr song = answerSong()) song->restartIfNeeded();
}

void Question::playSong() {
    if (SongPtr song = answerSong()) song->play();
}

void Question::pauseSong() {
    if (SongPtr song = answerSong()) song->pause();
}

int Question::stopSong() {
    // A fade still running would go on setting the volume, and its completion would call this
    // method again.
    Tween::killTweensOf(tweenSelf(), {"volume"});
    SongPtr song = answerSong();
    if (!song || !song->getHasSound()) return Song::DEFAULT_LENGTH;
    // The position has to be taken from stop before destroy gives the clip up.
    const int position = song->stop();
    song->destroy();
    return position;
}

int Question::getSongLength() const {
    SongPtr song = answerSong();
    return song ? song->length() : Song::DEFAULT_LENGTH;
}

int Question::getSongPosition() const {
    SongPtr song = answerSong();
    return song ? song->getPosition() : Song::DEFAULT_LENGTH;
}

double Question::getSongProgress() const {
    SongPtr song = answerSong();
    return song ? song->progress() : 0;
}

int Question::getPausePosition() const {
    SongPtr song = answerSong();
    return song ? song->getPausePosition() : -1;
}

// When the fade ends it calls stopSong, so the clip is released as well as silenced. The weak
// pointer lets the question die during the fade, in which case nothing is stopped here.
void Question::fadeSongOut(int ms) {
    if (!answerSong()) return;
    auto weak = std::weak_ptr<Question>(std::static_pointer_cast<Question>(weak_from_this().lock()));
    Tween::to(tweenSelf(), ms / 1000.0, {{"volume", 0}},
              {.ease = QuizTimingUtil::SONG_FADE_OUT_EASE(), .onComplete = [weak] {
                   if (auto self = weak.lock()) self->stopSong();
               }});
}

void Question::fadeSongIn(int ms, double targetVolume) {
    SongPtr song = answerSong();
    if (!song) return;
    // Set before the tween is created, so that it starts from 0 and not from the song's present
    // volume.
    song->setVolume(0);
    Tween::to(tweenSelf(), ms / 1000.0, {{"volume", targetVolume}}, {.ease = "quadOut"});
}

// False means that the name is not "volume" or that there is no answer song; value is then left
// untouched.
bool Question::getTweenProperty(std::string_view name, double& value) const {
    SongPtr song = answerSong();
    if (name != "volume" || !song) return false;
    value = song->volume();
    return true;
}

bool Question::setTweenProperty(std::string_view name, double value) {
    SongPtr song = answerSong();
    if (name != "volume" || !song) return false;
    song->setVolume(value);
    return true;
}

}  // namespace qx
