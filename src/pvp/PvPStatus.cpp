/*
 * Holds one challenge between the user and an opponent, and answers whose turn it is, where it
 * sorts, whether it is shown and whether the opponent may be nudged. It is filled either by
 * initWithOpponentData, from a quiz reply, or by initWithObject, from a full challenge record,
 * whose keys toObject writes back. Most turn and time answers are worked out from the round on
 * each call, but the sort order reads a priority stored by computePriority. The refusal to notify
 * an opponent through Facebook is kept apart, in a local file keyed by opponent id.
 */
#include "pvp/PvPStatus.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "app/config/GameConstants.h"
#include "core/log/Logger.h"
#include "core/sdk/Vono.h"
#include "core/sdk/VonoUtil.h"
#include "core/native/IStorageManager.h"
#include "platform/Loop.h"
#include "server/IBotService.h"
#include "server/IChatController.h"
#include "server/IGameHost.h"
#include "server/SessionProxy.h"

namespace qx {

namespace {

// A score as a signed 32-bit integer: the fraction cut, held at the range's ends; 0 for a
// missing or non-numeric value.
std::int32_t readScore(const Value& value) {
    if (!value.isNumber()) return 0;
    const double d = std::trunc(value.toNumber());
    // NaN has to be caught before the range checks: it fails both comparisons and would reach the
    // cast, which is undefined for it.
    if (std::isnan(d)) return 0;
    // The ends are held before the cast because converting an out-of-range double is undefined. So
    // 12.9 gives 12, -12.9 gives -12, and 3000000000 gives 2147483647.
    if (d <= std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
    if (d >= std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(d);
}

// A time that counts: set, not 0 and not NaN; else 0.
double timeOrZero(double t) { return std::isnan(t) ? 0 : t; }

// Dividing by 1000.0 keeps the fraction of a second; canNudge cuts it off itself.
double deviceSeconds() { return Loop::current().epochMs() / 1000.0; }

// Without a bot service no opponent counts as a practice bot.
bool isPracticeBot(const std::vector<std::string>& ids) {
    const IBotService* bots = IBotService::installed();
    return bots && bots->isPracticeBot(ids);
}

// The time a challenge sorts by: the round's last notification, else its sent time; 0 for none.
double listTime(const PvPStatus& status) {
    const QuizPtr& quiz = status.getQuiz();
    if (!quiz) return 0;
    const double last = timeOrZero(quiz->getLastNotification());
    // Both sources turn NaN into 0, so the comparators never see a NaN, which would break the
    // ordering.
    return last != 0 ? last : status.getLastQuizSentTime();
}

// Steps 3 and 4 of the order for two challenges of one priority.
double compareTimes(const PvPStatus& a, const PvPStatus& b) {
    // A negative result puts a first, so the newest leads: times 200 and 100 give 100 - 200 =
    // -100. A challenge with a time goes before one without, and two without are equal.
    const double ta = listTime(a);
    const double tb = listTime(b);
    if (ta != 0 && tb != 0) return tb - ta;
    if (ta != 0) return -1;
    if (tb != 0) return 1;
    return 0;
}

const char* const GENERAL_ERROR_TITLE_NO_QUIZ = "Current PvPStatus has no quiz";
const char* const GENERAL_ERROR_TITLE_NOT_A_SIDE = "Current user is not one from the PvpStatus";

}  // namespace

// Without a host the limit is the free one.
std::int32_t PvPStatus::getMaxDisplayedChallenges() {
    IGameHost* host = IGameHost::installed();
    return host && host->isCurrentUserVip() ? GameConstants::maxDisplayedChallengesVip
                                            : GameConstants::maxDisplayedChallengesFree;
}

// The lower priority value goes first, and times matter only between equal priorities.
double PvPStatus::sortOnPriority(const PvPStatus& a, const PvPStatus& b) {
    if (a._priority != b._priority) return a._priority - b._priority;
    return compareTimes(a, b);
}

// Only the time order is turned round; the priority groups stay in the same order as in
// sortOnPriority.
double PvPStatus::sortOnPriorityReversed(const PvPStatus& a, const PvPStatus& b) {
    if (a._priority != b._priority) return a._priority - b._priority;
    return -compareTimes(a, b);
}

// --- Construction and storage

void PvPStatus::initWithOpponentData(const Value& data, FacebookFriendPtr opponent) {
    // Ids and names are assigned without checking that their keys exist, so values from an earlier
    // fill do not linger. The round is not touched, and a caller may set it beforehand.
    _pvpId = data.get("pvpId").toText();
    _opponentId = data.get("opponentId").toText();
    _opponentName = data.get("opponentName").toText();
    _opponentFacebookId = data.get("opponentFuid").toText();
    // Only a real boolean true counts here; a number or text in this key leaves the flag off.
    _isInfluencerBot = data.get("isInfluencerBot").isBool() && data.get("isInfluencerBot").toBool();
    if (data.has("opponentPicUrl"))
        _opponentPicUrl = data.get("opponentPicUrl").toText();
    else if (data.has("opponentPictureUrl"))
        _opponentPicUrl = data.get("opponentPictureUrl").toText();
    // A friend passed in turns nudging on even when the reply does not ask for it.
    _shouldNudgeWithFacebook = data.get("nudgeWithFb").toBool() || opponent != nullptr;
    _isRandomEncounter = data.get("isRandomEncounter").toBool();
    _chatStatus = std::make_shared<ChatStatus>(data.get("chatStatus"));
    _opponentVipEndDate = data.get("opponentVipEndDate").toInt();
    _trackingId = data.get("trackingId").toText();
    _opponentFullName = data.get("opponentFbName").toText();
    _origin = data.get("meetInfoType").toText();
    _userWeeklyScore = _opponentWeeklyScore = _userGlobalScore = _opponentGlobalScore = 0;
    _deleterId.reset();
    _isNewChallenge = false;
    _priority = 0;
    _isOpponentFriendWithUser = opponent != nullptr;
    // The move comes after the two null tests on opponent above, which would otherwise see an
    // emptied pointer.
    _friend = std::move(opponent);
    registerPicture();
}

void PvPStatus::initWithObject(const Value& data, bool isPreviousOpponent) {
    // 1.
    _isPreviousOpponent = isPreviousOpponent;
    // 2.
    if (data.has("quiz"))
        _quiz = std::make_shared<Quiz>(data.get("quiz"));
    else if (!isPreviousOpponent)
        Logger::deprecatedError(GENERAL_ERROR_TITLE_NO_QUIZ);
    // 3.
    if (data.has("opponentName"))
        _opponentName = data.get("opponentName").toText();
    else
        Logger::warn("Opponent Name is not defined");
    // Assigned even when the key is absent, unlike the neighbouring fields, which keep their value
    // in that case.
    _opponentFullName = data.get("opponentFbName").toText();
    if (data.has("opponentFuid")) _opponentFacebookId = data.get("opponentFuid").toText();
    if (data.has("opponentPicUrl"))
        _opponentPicUrl = data.get("opponentPicUrl").toText();
    else if (data.has("opponentPictureUrl"))
        _opponentPicUrl = data.get("opponentPictureUrl").toText();
    if (data.has("pvpId")) _pvpId = data.get("pvpId").toText();
    _isInfluencerBot = data.get("isInfluencerBot").toBool();
    // 4.
    if (data.has("aId") && data.has("bId")) {
        _aId = data.get("aId").toText();
        _bId = data.get("bId").toText();
        _aGlobalScore = readScore(data.get("aGlobalScore"));
        _bGlobalScore = readScore(data.get("bGlobalScore"));
        _aWeeklyScore = readScore(data.get("aWeeklyScore"));
        _bWeeklyScore = readScore(data.get("bWeeklyScore"));
        // Without a user id, me is empty and matches neither side, since both ids have just been
        // set.
        const std::optional<std::string> me = SessionProxy::instance().getUserId();
        const bool userIsA = me == _aId;
        const bool userIsB = !userIsA && me == _bId;
        if (userIsA || userIsB) {
            const char* own = userIsA ? "a" : "b";
            const char* other = userIsA ? "b" : "a";
            // Builds the per-side key: "a" and "PreviousWeeklyScore" give "aPreviousWeeklyScore".
            auto key = [](const char* side, const char* name) { return std::string(side) + name; };
            _userWeeklyScore = userIsA ? _aWeeklyScore : _bWeeklyScore;
            _userGlobalScore = userIsA ? _aGlobalScore : _bGlobalScore;
            _opponentWeeklyScore = userIsA ? _bWeeklyScore : _aWeeklyScore;
            _opponentGlobalScore = userIsA ? _bGlobalScore : _aGlobalScore;
            // For user "7" with aId "3" and bId "7", the user is side B, the opponent is "3", and
            // the user's scores are the b ones. This must be settled before step 5, where
            // registerPicture would otherwise file the picture under the challenge id.
            _opponentId = userIsA ? *_bId : *_aId;
            // Both sides' scores are needed, so that the pair is replaced together or not at all.
            if (data.has(key(own, "PreviousWeeklyScore")) && data.has(key(other, "PreviousWeeklyScore"))) {
                _previousUserWeeklyScore = readScore(data.get(key(own, "PreviousWeeklyScore")));
                _previousOpponentWeeklyScore = readScore(data.get(key(other, "PreviousWeeklyScore")));
            }
            if (data.has(key(own, "LastPlayedWeeklyScore")) && data.has(key(other, "LastPlayedWeeklyScore"))) {
                _lastUserWeeklyScore = readScore(data.get(key(own, "LastPlayedWeeklyScore")));
                _lastOpponentWeeklyScore = readScore(data.get(key(other, "LastPlayedWeeklyScore")));
            }
        } else {
            // The a and b scores are stored by now, but the user's and opponent's scores and the
            // opponent id keep their earlier values.
            Logger::deprecatedError(GENERAL_ERROR_TITLE_NOT_A_SIDE);
        }
    }
    // 5.
    registerPicture();
    // 6.
    if (const Value& deleter = data.get("deleterId"); !deleter.isNull()) _deleterId = deleter.toText();
    // Depends on the round read in step 2: once that round is completed, the flag in the data is
    // ignored.
    if (const Value& isNew = data.get("isNewChallenge"); !isNew.isNull())
        if (!(_quiz && _quiz->isQuizCompleted())) _isNewChallenge = isNew.toBool();
    if (const Value& random = data.get("isRandomEncounter"); !random.isNull()) _isRandomEncounter = random.toBool();
    if (const Value& vipEnd = data.get("opponentVipEndDate"); !vipEnd.isNull()) _opponentVipEndDate = vipEnd.toInt();
    // This is the key toObject writes; a quiz reply names the same setting "nudgeWithFb" in
    // initWithOpponentData.
    if (data.has("shouldNudgeWithFb")) _shouldNudgeWithFacebook = data.get("shouldNudgeWithFb").toBool();
    if (data.has("chat")) {
        const Value& chat = data.get("chat");
        _chatStatus = std::make_shared<ChatStatus>(chat.get("chatStatus"));
        if (chat.has("nbUnread")) previousOpponentUnreadMessages = readScore(chat.get("nbUnread"));
    }
    if (data.has("opponentOnline")) _isOpponentOnline = data.get("opponentOnline").toBool();
    if (data.has("trackingId")) _trackingId = data.get("trackingId").toText();
    if (data.has("meetInfoType")) _origin = data.get("meetInfoType").toText();
    // A value that is not a number is stored as NaN, not as 0.
    if (data.has("lastUpdate")) lastUpdate = data.get("lastUpdate").toNumber(std::nan(""));
    if (data.has("noHistory")) previousOpponentNoHistory = data.get("noHistory").toBool();
    // 7.
    computePriority();
    // Friendship is not read from this data. setIsFriend has to be called after this method, or
    // nudgeWithFacebook answers false at its first step.
    _isOpponentFriendWithUser = false;
}

// Reads the deleter, the round and the new-challenge flag, so it must run after all three are set.
// Deletion outranks the turn, and a challenge without a round counts as the user's to play. The
// result is stored: a later setDeleterId affects sorting only once this has run again.
void PvPStatus::computePriority() {
    if (hasBeenDeleted())
        _priority = DELETED_PRIORITY;
    else if (!_quiz || _quiz->getIsUserTurn())
        _priority = _isNewChallenge ? NEW_CHALLENGE_PRIORITY : PLAY_PRIORITY;
    else
        _priority = WAITING_PRIORITY;
}

Value PvPStatus::toObject() const {
    auto textOrNull = [](const std::string& text) { return text.empty() ? Value() : Value(text); };
    Value out = Value::object();
    // The opponent id is not written on its own: initWithObject derives it from these two ids, so
    // a record without them restores no opponent id.
    if (_aId && _bId) {
        out.set("aGlobalScore", _aGlobalScore);
        out.set("aId", *_aId);
        out.set("aWeeklyScore", _aWeeklyScore);
        out.set("bGlobalScore", _bGlobalScore);
        out.set("bId", *_bId);
        out.set("bWeeklyScore", _bWeeklyScore);
    }
    // Written as null when nobody deleted the challenge, which initWithObject skips, leaving the
    // deleter unset.
    out.set("deleterId", _deleterId ? Value(*_deleterId) : Value());
    out.set("isRandomEncounter", _isRandomEncounter);
    out.set("meetInfoType", textOrNull(_origin));
    out.set("opponentFuid", textOrNull(_opponentFacebookId));
    out.set("opponentName", textOrNull(_opponentName));
    out.set("opponentVipEndDate", _opponentVipEndDate);
    out.set("pvpId", textOrNull(_pvpId));
    out.set("quiz", _quiz ? _quiz->toObject() : Value());
    out.set("shouldNudgeWithFb", _shouldNudgeWithFacebook);
    out.set("trackingId", textOrNull(_trackingId));
    out.set("isInfluencerBot", _isInfluencerBot);
    return out;
}

void PvPStatus::setProfile(ProfileSummaryPtr profile) {
    if (!profile) return;
    if (profile->pictureUrl() && !profile->pictureUrl()->empty()) _opponentPicUrl = *profile->pictureUrl();
    // Registers only under the opponent id; unlike registerPicture, it does not fall back on the
    // challenge id. A picture already held is registered again even if the profile brings none.
    if (!_opponentId.empty() && !_opponentPicUrl.empty()) SessionProxy::instance().addPicUrl(_opponentId, _opponentPicUrl);
    if (auto name = VonoUtil::getVonoDisplayName(profile->firstName().value_or(""), profile->lastName().value_or(""),
                                                 profile->shortName(), false))
        _opponentName = *name;
    if (profile->facebookId() && !profile->facebookId()->empty()) _opponentFacebookId = *profile->facebookId();
    // Last, because the lines above still read the profile through this pointer.
    _profile = std::move(profile);
}

void PvPStatus::registerPicture() const {
    if (_opponentPicUrl.empty()) return;
    // An opponent whose id is not known yet has the picture filed under the challenge: an empty
    // opponent id with challenge id "55" registers it under "55". With neither id nothing is
    // registered.
    const std::string& key = _opponentId.empty() ? _pvpId : _opponentId;
    if (!key.empty()) SessionProxy::instance().addPicUrl(key, _opponentPicUrl);
}

// --- Opponent

bool PvPStatus::getIsOpponentVip() const { return deviceSeconds() < static_cast<double>(_opponentVipEndDate); }

// A practice bot counts as online whatever the stored flag says.
bool PvPStatus::getIsOpponentOnline() const { return isPracticeBot({_opponentId}) || _isOpponentOnline; }

void PvPStatus::updateWeeklyScore(std::int32_t userWeeklyScore, std::int32_t opponentWeeklyScore) {
    _userWeeklyScore = userWeeklyScore;
    _opponentWeeklyScore = opponentWeeklyScore;
}

// --- Round and turn

bool PvPStatus::getIsUserTurn() const {
    // Deletion is tested first, so that a deleted challenge without a round is nobody's turn
    // instead of the user's.
    if (hasBeenDeleted()) return false;
    if (!_quiz) return true;
    // After a completed round the turn goes to the player who did not create it: for user "7", a
    // round created by "3" gives true and one created by "7" gives false.
    if (_quiz->isQuizCompleted()) return SessionProxy::instance().getUserId() != _quiz->getCreator();
    return _quiz->getIsUserTurn();
}

void PvPStatus::setTurnToPickPlaylist() {
    if (!_quiz) {
        Logger::warn("[PvPStatus.setNotUserTurn]", "no quiz!");
        return;
    }
    // Completing the round does not by itself give the user the turn; getIsUserTurn then decides
    // by the round's creator.
    _quiz->setCompletedState();
}

void PvPStatus::setNotUserTurn() {
    if (!_quiz) {
        Logger::warn("[PvPStatus.setNotUserTurn]", "no quiz!");
        return;
    }
    _quiz->setNotUserTurn();
}

bool PvPStatus::willUserPickAPlaylist() const {
    if (!_quiz || !_quiz->isQuizCompleted()) return false;
    const bool createdByPlayer = SessionProxy::instance().getUserId() == _quiz->getCreator();
    // With a completed round the user picks, except in a new challenge with a known opponent that
    // the user did not create. If any one of these three conditions fails, the answer is true.
    return !(_isNewChallenge && !_opponentId.empty() && !createdByPlayer);
}

double PvPStatus::getLastQuizSentTime() const { return _quiz ? timeOrZero(_quiz->getSentTime()) : 0; }

// --- Nudging and invitations

bool PvPStatus::canNudge() const {
    // The turn test also lets deleted challenges through, since getIsUserTurn is false for them.
    if (getIsUserTurn()) return false;
    if (isPracticeBot({_opponentId})) return false;
    if (!_quiz) return false;
    const double last = _quiz->getLastNotification();
    // Unlike in listTime, a NaN here means no nudge, while a time of 0 passes on and counts as
    // very long ago.
    if (std::isnan(last)) return false;
    // Strictly more than the threshold must have passed, in whole seconds. With a threshold T and
    // a last notification at 1000 - T, the clock at 1000.9 floors to 1000 and gives exactly T, so
    // false; at 1001 it is true.
    return std::floor(deviceSeconds()) - last > static_cast<double>(NUDGE_TIME_THRESHOLD);
}

bool PvPStatus::getHasBeenNudged() const {
    if (!_quiz) return false;
    // A notification more than the threshold after the sending is taken as a nudge. If either time
    // is NaN the comparison fails and the answer is false.
    return _quiz->getLastNotification() > _quiz->getSentTime() + static_cast<double>(NUDGE_TIME_THRESHOLD);
}

void PvPStatus::updateLastNotification(double lastNotification) {
    if (!_quiz) return;
    const double current = _quiz->getLastNotification();
    // A round without a notification time is left without one; this method only moves an existing
    // time.
    if (std::isnan(current) || current == 0) return;
    // The time only moves forward: from 100, a value of 150 is stored and 90 is ignored, as is
    // NaN.
    if (lastNotification > current) _quiz->setLastNotification(lastNotification);
}

bool PvPStatus::nudgeWithFacebook() const {
    // 1.
    if (!_isOpponentFriendWithUser) return false;
    // 2.
    const bool friendHasId = _friend && !_friend->getFacebookId().empty();
    // An id from either source is enough, the challenge data or the friend object.
    if (_opponentFacebookId.empty() && !friendHasId) return false;
    // 3.
    if (_opponentId.empty()) return true;
    // 4.
    const auto& storage = Vono::storage();
    // With no storage there can be no recorded refusal, so nudging stays allowed.
    if (!storage) return true;
    const Value file = storage->loadObject(std::string(PVPS_FILE_URI));
    if (file.isNull()) {
        // A file that does not exist yet is the normal case and stays silent; only one that exists
        // but cannot be loaded is logged. Both allow the nudge.
        if (storage->exists(std::string(PVPS_FILE_URI)))
            Logger::deprecatedError("Can't read pvp local", "the file could not be read");
        return true;
    }
    // The file maps opponent ids to objects: {"42": {"fbNotifDisabled": true}} gives false for
    // opponent "42", and an opponent without an entry gives true.
    return !file.get(_opponentId).get("fbNotifDisabled").toBool();
}

void PvPStatus::rememberDontSendInvite() const {
    if (_opponentId.empty()) return;
    const auto& storage = Vono::storage();
    if (!storage) {
        Logger::deprecatedError("Can't update pvp local", "no storage");
        return;
    }
    // The whole file is loaded, changed and stored again, so that the entries of other opponents
    // are kept.
    Value file = storage->loadObject(std::string(PVPS_FILE_URI));
    // A missing file, or content that is not an object, is replaced by a new object.
    if (!file.isObject()) file = Value::object();
    // Works only because copies of a Value object share their content: setting the flag on member
    // must change the entry inside file, which is what gets stored.
    Value member = file.get(_opponentId);
    if (!member.isObject()) {
        member = Value::object();
        file.set(_opponentId, member);
    }
    member.set("fbNotifDisabled", true);
    if (!storage->storeObject(std::string(PVPS_FILE_URI), file))
        Logger::deprecatedError("Can't update pvp local", "the file could not be written");
}

// --- Deletion and visibility

void PvPStatus::setDeleterId(std::string userId) { _deleterId = std::move(userId); }

bool PvPStatus::isShownToUser(const std::string& userId) const {
    // A deleted challenge is hidden only from the player who deleted it. With an empty userId this
    // test is skipped and the score rules below decide.
    if (!userId.empty() && hasBeenDeleted()) return *_deleterId != userId;
    // Added in 64 bits, because two scores of 2147483647 would overflow a 32-bit sum.
    if (static_cast<std::int64_t>(_userGlobalScore) + _opponentGlobalScore == 0) {
        if (!_quiz) return true;
        // While the total score is 0, the challenge shows only to the round's creator or when it
        // is the user's turn, so a round still waiting on its creator stays hidden from the other
        // player.
        return _quiz->getCreator() == userId || _quiz->getIsUserTurn();
    }
    return true;
}

// --- Friends and chat

void PvPStatus::setIsFriend(FacebookFriendPtr facebookFriend) {
    // A null friend changes nothing, so this method cannot end a friendship.
    if (!facebookFriend) return;
    _isOpponentFriendWithUser = true;
    _friend = std::move(facebookFriend);
}

std::int32_t PvPStatus::getUnreadMessageCount() const {
    // The chat service's live count wins. Without the service, an opponent id or a count for that
    // opponent, the number last read from "nbUnread" is used.
    if (const IChatController* chat = IChatController::installed(); chat && !_opponentId.empty())
        if (const std::optional<std::int32_t> unread = chat->unreadMessageCountWith(_opponentId)) return *unread;
    return previousOpponentUnreadMessages;
}

}  // namespace qx
