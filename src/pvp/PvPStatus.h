#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "core/value/Value.h"
#include "platform/Object.h"
#include "quiz/Quiz.h"
#include "server/ProfileSummary.h"

namespace qx {

class PvPStatus;
using PvPStatusPtr = std::shared_ptr<PvPStatus>;

// The standing challenge between the signed-in player and one opponent: its current round,
// the opponent, and whether either side ended it.
class PvPStatus : public Object {
public:
    // Fills the status from a server challenge object ("quiz", "opponentName", "opponentFuid",
    // "pvpId", the sides "aId" and "bId" with their "aGlobalScore" and "bGlobalScore",
    // "deleterId", "isNewChallenge") and computes its priority.
    void initWithObject(const Value& data);

    // List order: lower priority first; within one, the later time (last notification, else
    // the round's sent time) first, entries without time last. Negative when a comes first.
    static double sortOnPriority(const PvPStatus& a, const PvPStatus& b);
    // The same priorities; within one, the earlier time first, entries without time first.
    static double sortOnPriorityReversed(const PvPStatus& a, const PvPStatus& b);

    const std::string& getPvpId() const { return _pvpId; }
    // The opponent's player id; empty when unknown.
    const std::string& getOpponentId() const { return _opponentId; }
    // The opponent's name, or "Opponent" without one.
    std::string getOpponentName() const { return _opponentName.empty() ? "Opponent" : _opponentName; }
    const QuizPtr& getQuiz() const { return _quiz; }
    void setQuiz(QuizPtr quiz) { _quiz = std::move(quiz); }
    // The opponent's profile summary once it has been fetched; null before.
    const ProfileSummaryPtr& getProfile() const { return _profile; }
    void setProfile(ProfileSummaryPtr profile) { _profile = std::move(profile); }
    bool hasBeenDeleted() const { return _deleterId.has_value(); }
    void setDeleterId(std::string userId) { _deleterId = std::move(userId); }
    // False when deleted; true without a round; for a completed round, true when the opponent
    // created it (the player picks the next playlist); else the round's own turn.
    bool getIsUserTurn() const;
    // The opponent's social-network id; empty when unknown.
    const std::string& getOpponentFacebookId() const { return _opponentFacebookId; }
    // The opponent's picture address; empty when unknown.
    const std::string& getOpponentPicUrl() const { return _opponentPicUrl; }
    // True while the device clock is before the opponent's VIP end.
    bool getIsOpponentVip() const;
    // True for the practice bot, else the server's online flag.
    bool getIsOpponentOnline() const;
    void setIsOpponentOnline(bool value) { _isOpponentOnline = value; }
    // The all-time scores of the player and the opponent.
    double getGlobalUserScore() const { return _userGlobalScore; }
    double getGlobalOpponentScore() const { return _opponentGlobalScore; }
    // 0 the player's turn in a new challenge, 1 the player's turn, 2 the opponent's, 3 deleted.
    int priority() const { return _priority; }
    // Shown in the player's list: a challenge deleted by userId is not; one whose all-time
    // scores add up to 0 only when the player created its round or it is the player's turn.
    bool isShownToUser(const std::string& userId) const;
    // The round takes that last-notification time when it is later than its own; a round
    // without one keeps none.
    void updateLastNotification(double lastNotification);
    // The round's last-notification time, else its creation time; 0 without either.
    double getLastQuizSentTime() const;
    // The challenge's tracking id (its key in the cached refresh reply); empty when unknown.
    const std::string& getTrackingId() const { return _trackingId; }
    // The chat messages from the opponent that the player has not read.
    int getUnreadMessageCount() const { return _previousOpponentUnreadMessages; }

private:
    std::string _pvpId;
    QuizPtr _quiz;
    ProfileSummaryPtr _profile;
    std::string _opponentId;
    std::string _opponentName;
    std::string _opponentFacebookId;
    std::string _opponentPicUrl;
    // Server seconds; 0 when none.
    std::int64_t _opponentVipEndDate = 0;
    bool _isOpponentOnline = false;
    double _userGlobalScore = 0;
    double _opponentGlobalScore = 0;
    bool _isNewChallenge = false;
    int _priority = 0;
    std::optional<std::string> _deleterId;
    std::string _trackingId;
    int _previousOpponentUnreadMessages = 0;
};

}  // namespace qx
