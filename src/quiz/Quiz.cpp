/*
 * Reads a round from server data, tells whose turn it is, totals both sides' points and writes the
 * short stored form. The turn methods rest on _currentState and on whether _createdBy is the
 * signed-in player. Unknown times are held as not-a-number, which the id, sent-time and
 * stored-form code tests for. A round without a question list is allowed: getQuestions then lends
 * an empty one and both totals are 0.
 */
#include "quiz/Quiz.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "core/log/Logger.h"
#include "core/value/Json.h"
#include "server/IMusicShopController.h"
#include "server/IPackSaleController.h"
#include "server/SessionProxy.h"
#include "server/User.h"

namespace qx {

namespace {

// Not-a-number keeps "unknown" apart from a real time of 0. It compares unequal even to itself, so
// test for it with std::isnan, not with ==.
constexpr double kNone = std::numeric_limits<double>::quiet_NaN();
constexpr std::string_view kSpecial = "special-";

// A present, non-null key read as a number; not a number otherwise.
double readTime(const Value& data, std::string_view key) {
    const Value& v = data.get(key);
    return v.isNull() ? kNone : v.toNumber(kNone);
}

// A time for the stored form: whole seconds as an integer, as the server writes them.
Value timeValue(double t) {
    if (std::isnan(t)) return Value();
    // Doubles hold every whole number exactly up to 2^53, about 9.007e15, so below 9e15 the cast
    // loses nothing and fits 64 bits. 1500.0 becomes the integer 1500, while 12.5 stays a double.
    if (t == std::trunc(t) && std::abs(t) < 9e15) return Value(static_cast<std::int64_t>(t));
    return Value(t);
}

// A time as a whole number, with no fraction and no exponent.
std::string wholeNumber(double t) {
    // An unknown time must not reach the integer cast below, whose result would be undefined.
    if (std::isnan(t)) return "NaN";
    return std::to_string(static_cast<std::int64_t>(std::trunc(t)));
}

// The session is asked on each call, so the turn answers follow the signed-in player, while the
// questions keep the side mapping chosen when the round was built.
bool isCreatedByPlayer(const std::string& createdBy) { return SessionProxy::instance().getUserId() == createdBy; }

}  // namespace

// The order of reading matters: _genreId is handed to the interstitial and _createdBy decides how
// the questions map their answers, so both must be set before those are built.
Quiz::Quiz(const Value& data)
    : _createdAt(readTime(data, "createdAt")),
      _lastNotification(readTime(data, "lastNotification")),
      _sentAt(readTime(data, "sentAt")) {
    if (data.has("createdBy")) _createdBy = data.get("createdBy").toText();
    if (data.has("currentState")) _currentState = data.get("currentState").toText();
    // The playlist id counts only when it reads as a number above 0.
    if (const Value& genre = data.get("genreId"); genre.toNumber(0) > 0) _genreId = genre.toText();
    if (data.has("genreName")) _genreName = data.get("genreName").toText();
    if (const Value& locales = data.get("genreLocales"); locales.isList()) {
        // Created even for an empty list, because no list and an empty list differ:
        // isFlagVisibleDuringLoading gives false for the first and true for the second.
        _genreLocales.emplace();
        for (std::size_t i = 0; i < locales.size(); ++i) _genreLocales->push_back(locales.at(i).toText());
    }
    if (data.has("genrePicUrl")) _genrePicUrl = data.get("genrePicUrl").toText();
    if (data.has("genreDynamicPicUrl")) _genreDynamicPicUrl = data.get("genreDynamicPicUrl").toText();
    if (data.has("opponentLevel")) _opponentXp = static_cast<int>(data.get("opponentLevel").toInt());
    if (data.has("userLevel")) _userXp = static_cast<int>(data.get("userLevel").toInt());
    if (data.has("linkType")) _linkType = data.get("linkType").toText();
    if (data.has("message")) _message = data.get("message").toText();
    if (const Value& interstitial = data.get("interstitial"); !interstitial.isNull())
        _interstitial = std::make_shared<PlaylistInterstitial>(interstitial, _genreId);
    if (data.has("isFishy")) _isFishy = data.get("isFishy");
    if (data.has("goldRushActive")) goldRush = data.get("goldRushActive").toBool();
    if (const Value& questions = data.get("questions"); questions.isList()) {
        // The creator plays first, so in a round the signed-in player did not create,
        // "firstUserAnswer" is the opponent's.
        const bool opponentIsFirstPlayer = !isCreatedByPlayer(_createdBy);
        _questions.emplace();
        for (std::size_t i = 0; i < questions.size(); ++i)
            _questions->push_back(std::make_shared<Question>(questions.at(i), opponentIsFirstPlayer));
    }
}

// Static, so that raw data can be checked before a Quiz is built from it; the constructor itself
// accepts anything.
bool Quiz::isPlayable(const Value& data) {
    const Value::List* questions = data.isObject() ? data.get("questions").asList() : nullptr;
    // std::all_of is true for an empty range, so an empty list has to be refused here.
    if (!questions || questions->empty()) return false;
    return std::all_of(questions->begin(), questions->end(),
                       [](const Value& question) { return question.isObject() && question.get("songs").isList(); });
}

bool Quiz::getIsUserTurn() const {
    return isCreatedByPlayer(_createdBy) ? _currentState == STATE_INIT : _currentState == STATE_SECOND_PLAYER_TURN;
}

// The creator has played once the state leaves "init". The second player has played only when the
// round is completed, so in the player's own round "secondPlayerTurn" still means the opponent is
// to come.
bool Quiz::hasOpponentPlayed() const {
    return _currentState == STATE_COMPLETED || (!isCreatedByPlayer(_createdBy) && _currentState == STATE_SECOND_PLAYER_TURN);
}

bool Quiz::isQuizAlreadyGenerated() const {
    Logger::info("Quiz state", _currentState);
    return _currentState != STATE_COMPLETED;
}

// The present state is not checked, so call this only during the player's turn. On a completed
// round of the player's own it would go back to "secondPlayerTurn".
void Quiz::setNotUserTurn() {
    _currentState = std::string(isCreatedByPlayer(_createdBy) ? STATE_SECOND_PLAYER_TURN : STATE_COMPLETED);
    Logger::debug(std::string("setNotUserTurn, getUserTurn = ") + (getIsUserTurn() ? "true" : "false"));
}

const std::vector<QuestionPtr>& Quiz::getQuestions() const {
    // Static because the method returns a reference, which must outlive the call.
    static const std::vector<QuestionPtr> none;
    if (!_questions) {
        Logger::warn("questions is null");
        return none;
    }
    return *_questions;
}

// Although const, this writes each answered side's points into the shared question objects, so
// their stored scores are current only after a call.
ITrackedQuiz::Scores Quiz::getScores() const {
    int userCombo = 0;
    int opponentCombo = 0;
    // Summed unsigned because unsigned overflow wraps, while signed overflow is undefined; the
    // totals are cast back at the end.
    std::uint32_t user = 0;
    std::uint32_t opponent = 0;
    for (const QuestionPtr& question : getQuestions()) {
        // An unanswered question adds nothing and leaves the streak as it was: right, unanswered,
        // right scores the third question with a streak of 1.
        if (question->getUserAnswerTime() != Question::UNANSWERED_TIME) {
            // Points come before the streak update, since they use the streak up to this question.
            // For right, right, wrong the streaks passed in are 0, 1 and 2, and the one left is 0.
            const int points = question->computeUserScore(userCombo);
            question->setUserScore(points);
            userCombo = question->computeUserCombo(userCombo);
            user += static_cast<std::uint32_t>(points);
        }
        if (question->getOpponentAnswerTime() != Question::UNANSWERED_TIME) {
            const int points = question->computeOpponentScore(opponentCombo);
            question->setOpponentScore(points);
            opponentCombo = question->computeOpponentCombo(opponentCombo);
            opponent += static_cast<std::uint32_t>(points);
        }
    }
    return {static_cast<std::int32_t>(user), static_cast<std::int32_t>(opponent)};
}

// Creator "u1" and time 1500.0 give "u1_1500"; an unknown time gives "u1_NaN".
std::string Quiz::getQuizUId() const { return _createdBy + "_" + wholeNumber(_createdAt); }

std::string Quiz::getQuizIdForChat() const { return wholeNumber(_createdAt); }

// The last notification serves only as a condition. With sentAt 200, createdAt 100 and no last
// notification the result is 100, until setLastNotification supplies one and it becomes 200.
double Quiz::getSentTime() const {
    return !std::isnan(_sentAt) && !std::isnan(_lastNotification) ? _sentAt : _createdAt;
}

GenrePtr Quiz::getGenre() const {
    Value data = Value::object({{"genreId", _genreId.empty() ? Value() : Value(_genreId)},
                                {"picUrl", Value(_genrePicUrl)},
                                {"dynamicPicUrl", Value(_genreDynamicPicUrl)},
                                {"genreName", Value(_genreName)}});
    IMusicShopController* catalogue = IMusicShopController::installed();
    // "price" is set only when the catalogue is installed and knows the playlist and the sale
    // controller is installed too; otherwise the key is absent.
    if (PlaylistPtr playlist = catalogue && !_genreId.empty() ? catalogue->getPlaylistById(_genreId) : nullptr) {
        if (IPackSaleController* sales = IPackSaleController::installed())
            data.set("price", sales->getCurrentPlaylistPrice(*playlist));
    }
    return Genre::createFromObject(data);
}

bool Quiz::isFlagVisibleDuringLoading() const {
    // Without a region list there is nothing to compare, so no flag is shown. For region "FR", a
    // list with "FR" or "special-FR" also hides it, while "US" alone shows it.
    if (!_genreLocales) return false;
    const std::string region = User::getUserCurrentRegion();
    const std::string special = std::string(kSpecial) + region;
    for (const std::string& locale : *_genreLocales)
        if (locale == region || locale == special) return false;
    return true;
}

std::string Quiz::getFlagName() const {
    if (!_genreLocales || _genreLocales->empty()) return {};
    std::string name = _genreLocales->front();
    // "special-US" becomes "US"; a name without the prefix stays whole.
    if (const auto at = name.find(kSpecial); at != std::string::npos) name.erase(at, kSpecial.size());
    return name;
}

void Quiz::setPlayersLocations(std::string userLocation, std::string opponentLocation) {
    _userLocation = std::move(userLocation);
    _opponentLocation = std::move(opponentLocation);
}

// Being listed is enough: the value stored under the player's id is not read.
bool Quiz::isUserFishy(const std::string& userId) const { return _isFishy.isObject() && _isFishy.has(userId); }

// A Quiz built from this form has the same turn state and times, as unknown times are written as
// null and read back as unknown. It has no questions, so isPlayable refuses it.
Value Quiz::toObject() const {
    return Value::object({{"createdAt", timeValue(_createdAt)},
                          {"createdBy", Value(_createdBy)},
                          {"currentState", Value(_currentState)},
                          {"genreId", _genreId.empty() ? Value() : Value(_genreId)},
                          {"genreName", Value(_genreName)},
                          {"lastNotification", timeValue(_lastNotification)}});
}

}  // namespace qx
