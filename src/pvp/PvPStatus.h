#pragma once

#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "chat/ChatStatus.h"
#include "core/value/Value.h"
#include "opponents/FacebookFriend.h"
#include "platform/Object.h"
#include "quiz/Quiz.h"
#include "server/ProfileSummary.h"

namespace qx {

class PvPStatus;
using PvPStatusPtr = std::shared_ptr<PvPStatus>;

// The standing challenge between the signed-in player and one opponent: its current round, the
// weekly, previous-week, last-played and all-time scores of both players, who the opponent is,
// whether either side ended it, the chat permission, the nudge rules and its place in the home
// lists. Its stored form (toObject) is an entry of the cached refresh reply's "pvp" array.
class PvPStatus : public Object {
public:
    // The local storage key of the player's refusals of social-network invitations.
    static constexpr std::string_view PVPS_FILE_URI = "PvPs.file";
    // A received challenge that the player has not yet accepted, on the player's turn.
    static constexpr std::int32_t NEW_CHALLENGE_PRIORITY = 0;
    // The player's turn.
    static constexpr std::int32_t PLAY_PRIORITY = 1;
    // Any other challenge that stands (the opponent's turn, or a finished round).
    static constexpr std::int32_t WAITING_PRIORITY = 2;
    // A challenge that either side ended.
    static constexpr std::int32_t DELETED_PRIORITY = 3;
    // The least time, in seconds, between a round's last notification and a nudge.
    static constexpr std::int64_t NUDGE_TIME_THRESHOLD = 86400;

    PvPStatus() = default;

    // The most challenges the player may hold: 300 while the player's VIP runs, else 30.
    static std::int32_t getMaxDisplayedChallenges();
    // List orders. Lower priority first; within one priority, sortOnPriority puts the later
    // time (the round's last notification, else its sent time) first and challenges without a
    // time last; sortOnPriorityReversed the earlier time first and those without a time first.
    // Positive when a comes after b, negative when before, 0 when they compare equal. 0, NaN
    // and no round all count as no time, so both order as strict weak orderings.
    static double sortOnPriority(const PvPStatus& a, const PvPStatus& b);
    static double sortOnPriorityReversed(const PvPStatus& a, const PvPStatus& b);

    // Fills the status from the server's data that starts a new challenge (or the practice
    // game's data) and an optional social-network friend; the round is set with setQuiz.
    void initWithOpponentData(const Value& data, FacebookFriendPtr opponent = nullptr);
    // Fills the status from a stored challenge object (a refresh's "pvp" entry, the cached
    // reply's, or a previous opponent's "pvp") and computes its priority.
    void initWithObject(const Value& data, bool isPreviousOpponent = false);
    // The stored form: the raw sides (when both ids are known), "deleterId",
    // "isRandomEncounter", "meetInfoType", "opponentFuid", "opponentName",
    // "opponentVipEndDate", "pvpId", "quiz", "shouldNudgeWithFb", "trackingId",
    // "isInfluencerBot".
    Value toObject() const;
    // Takes the opponent's public profile (none changes nothing): its picture address, its
    // display name when it has one and its social-network id replace the status's own.
    void setProfile(ProfileSummaryPtr profile);
    // The opponent's profile summary last given; null before.
    const ProfileSummaryPtr& getProfile() const { return _profile; }

    // --- The opponent and the challenge

    const std::string& getPvpId() const { return _pvpId; }
    // The opponent's player id; empty when unknown (a friend who does not play yet).
    const std::string& getOpponentId() const { return _opponentId; }
    // The opponent's social-network id; empty when unknown.
    const std::string& getOpponentFacebookId() const { return _opponentFacebookId; }
    // The opponent's picture address; empty when unknown.
    const std::string& getOpponentPicUrl() const { return _opponentPicUrl; }
    const std::string& getTrackingId() const { return _trackingId; }
    // How the two players met (the server's "meetInfoType").
    const std::string& getOrigin() const { return _origin; }
    bool getIsRandomEncounter() const { return _isRandomEncounter; }
    // The server's mark of an influencer bot (reported in analytics only).
    bool isInfluencerBot() const { return _isInfluencerBot; }
    // The opponent's name, or "Opponent" without one.
    std::string getOpponentName() const { return _opponentName.empty() ? "Opponent" : _opponentName; }
    // The opponent's full social-network name when known, else the name.
    std::string getFullOpponentName() const { return _opponentFullName.empty() ? _opponentName : _opponentFullName; }
    // True while the device clock is before the opponent's VIP end.
    bool getIsOpponentVip() const;
    // True for the practice bot, else the last reported online state.
    bool getIsOpponentOnline() const;
    void setIsOpponentOnline(bool value) { _isOpponentOnline = value; }
    // The end of the opponent's VIP time, seconds since the epoch; 0 when none.
    std::int64_t getOpponentVipEndDate() const { return _opponentVipEndDate; }
    bool getShouldNudgeWithFacebook() const { return _shouldNudgeWithFacebook; }

    // --- Scores

    // The weekly scores (rounds won this week; a tie counts for both).
    std::int32_t getUserScore() const { return _userWeeklyScore; }
    std::int32_t getOpponentScore() const { return _opponentWeeklyScore; }
    // Replaces both weekly scores; the raw sides stay as received.
    void updateWeeklyScore(std::int32_t userWeeklyScore, std::int32_t opponentWeeklyScore);
    // The all-time scores.
    std::int32_t getGlobalUserScore() const { return _userGlobalScore; }
    std::int32_t getGlobalOpponentScore() const { return _opponentGlobalScore; }
    // The previous week's final scores.
    std::int32_t getUserPreviousWeeklyScore() const { return _previousUserWeeklyScore; }
    std::int32_t getOpponentPreviousWeeklyScore() const { return _previousOpponentWeeklyScore; }
    // The weekly scores as they stood at the last round played.
    std::int32_t getUserLastWeeklyScore() const { return _lastUserWeeklyScore; }
    std::int32_t getOpponentLastWeeklyScore() const { return _lastOpponentWeeklyScore; }

    // --- Round and turn

    const QuizPtr& getQuiz() const { return _quiz; }
    void setQuiz(QuizPtr quiz) { _quiz = std::move(quiz); }
    // False when deleted; true without a round; for a completed round, true when the opponent
    // created it (the player picks the next playlist); else the round's own turn.
    bool getIsUserTurn() const;
    // The round goes to "completed" (the next playlist is to be picked).
    void setTurnToPickPlaylist();
    // The turn goes to the opponent.
    void setNotUserTurn();
    // The round is "completed", except for a new challenge with an opponent whose round the
    // player did not create.
    bool willUserPickAPlaylist() const;
    // A challenge received from the opponent that the player has not played yet.
    bool isFirstChallenge() const { return _isNewChallenge; }
    void setIsFirstChallenge(bool isFirst = false) { _isNewChallenge = isFirst; }
    // The round's sent time (its creation time when it has no last notification); 0 without
    // a round or a time.
    double getLastQuizSentTime() const;
    // One of the four priorities above.
    std::int32_t priority() const { return _priority; }

    // --- Nudging and invitations

    // Not on the player's turn; never to the practice bot; else true once the round's last
    // notification is more than a day old by the device clock.
    bool canNudge() const;
    // The round's last notification came more than a day after its sent time.
    bool getHasBeenNudged() const;
    // The round takes that last-notification time (seconds) when it is later than its own; a
    // round without one keeps none.
    void updateLastNotification(double lastNotification);
    // Whether a social-network request may go to the opponent: only to a friend with a known
    // social-network id who has not joined, or has joined and was not refused before.
    bool nudgeWithFacebook() const;
    // Remembers on this device that the player refused invitations to this opponent.
    void rememberDontSendInvite() const;

    // --- Deletion and visibility

    bool hasBeenDeleted() const { return _deleterId.has_value(); }
    // Ended by the opponent.
    bool isOpponentDeleter() const { return _deleterId && !_opponentId.empty() && *_deleterId == _opponentId; }
    // Marks the challenge ended by that player.
    void setDeleterId(std::string userId);
    // The player's list shows it: one that userId deleted is not; one whose all-time scores add
    // up to 0 only when the player created its round or the round's turn is the player's.
    bool isShownToUser(const std::string& userId) const;

    // --- Friends and chat

    // With a friend, marks the opponent as a social-network friend and keeps the friend.
    void setIsFriend(FacebookFriendPtr facebookFriend);
    bool isOpponentAFriend() const { return _isOpponentFriendWithUser; }
    const FacebookFriendPtr& getFriend() const { return _friend; }
    // The chat permission; null when the challenge came without one.
    const ChatStatusPtr& getChatStatus() const { return _chatStatus; }
    // The unread messages of the chat with the opponent, else the previous-opponent count.
    std::int32_t getUnreadMessageCount() const;
    void resetUnreadMessageCount() { previousOpponentUnreadMessages = 0; }

    // --- Previous opponents

    // Built for the previous-opponent list.
    bool isPreviousOpponent() const { return _isPreviousOpponent; }

    // The server's last change of the challenge, seconds since the epoch; NaN when unknown.
    double lastUpdate = std::nan("");
    // Unread chat messages reported with a previous-opponent entry.
    std::int32_t previousOpponentUnreadMessages = 0;
    // The previous-opponent entry has no game history.
    bool previousOpponentNoHistory = false;

private:
    // Registers the picture address under the opponent id, else the challenge id.
    void registerPicture() const;
    void computePriority();

    std::string _pvpId;
    QuizPtr _quiz;
    std::int32_t _userWeeklyScore = 0;
    std::int32_t _userGlobalScore = 0;
    std::int32_t _opponentWeeklyScore = 0;
    std::int32_t _opponentGlobalScore = 0;
    std::string _opponentName;
    std::string _opponentFullName;
    std::string _opponentId;
    std::string _opponentFacebookId;
    std::string _opponentPicUrl;
    bool _isOpponentFriendWithUser = false;
    bool _isOpponentOnline = false;
    std::int32_t _previousUserWeeklyScore = 0;
    std::int32_t _previousOpponentWeeklyScore = 0;
    std::int32_t _lastUserWeeklyScore = 0;
    std::int32_t _lastOpponentWeeklyScore = 0;
    bool _isRandomEncounter = false;
    // Seconds since the epoch; 64-bit so that no end date wraps.
    std::int64_t _opponentVipEndDate = 0;
    std::optional<std::string> _deleterId;
    bool _isInfluencerBot = false;
    ChatStatusPtr _chatStatus;
    FacebookFriendPtr _friend;
    std::int32_t _aGlobalScore = 0;
    std::int32_t _bGlobalScore = 0;
    std::optional<std::string> _aId;
    std::optional<std::string> _bId;
    std::int32_t _aWeeklyScore = 0;
    std::int32_t _bWeeklyScore = 0;
    bool _isNewChallenge = false;
    bool _isPreviousOpponent = false;
    std::int32_t _priority = 0;
    bool _shouldNudgeWithFacebook = false;
    std::string _trackingId;
    std::string _origin;
    ProfileSummaryPtr _profile;
};

}  // namespace qx
