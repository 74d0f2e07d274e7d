#pragma once

#include <memory>
#include <string>

#include "opponents/FacebookFriend.h"
#include "party/badges/PartyBadge.h"
#include "platform/Object.h"
#include "pvp/PvPStatus.h"
#include "quiz/Quiz.h"

namespace qx {

class PvPModel;
using PvPModelPtr = std::shared_ptr<PvPModel>;

// The game being played: its challenge status (none before the challenge exists), the
// opponent, the current round, the opponent's displayed badge, the friend that may be invited
// with it and whether it is a practice game.
class PvPModel : public Object {
public:
    PvPModel() = default;

    // The challenge status, or null.
    PvPStatusPtr pvpStatus;
    std::string opponentName;
    std::string opponentFbId;
    std::string opponentId;
    // The round being played, or null.
    QuizPtr currentQuiz;
    // The opponent's displayed party badge, or null.
    PartyBadgePtr opponentPartyBadge;

    // The social friend to invite with this game, or null.
    const FacebookFriendPtr& getInvitableFriend() const { return _invitableFriend; }
    void setInvitableFriend(FacebookFriendPtr value) { _invitableFriend = std::move(value); }
    bool getIsPractice() const { return _isPractice; }
    void setIsPractice(bool value) { _isPractice = value; }

private:
    FacebookFriendPtr _invitableFriend;
    bool _isPractice = false;
};

}  // namespace qx
