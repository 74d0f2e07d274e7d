#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/value/Value.h"
#include "opponents/FacebookFriend.h"
#include "party/badges/PartyBadge.h"
#include "platform/Object.h"
#include "pvp/PvPStatus.h"
#include "quiz/Quiz.h"

namespace qx {

class FeaturedPlaylist;
class PvPModel;
using PvPModelPtr = std::shared_ptr<PvPModel>;

// The game being played, shared by the game's machine, the round presenter and the result
// screen: the request data sent with every quiz request of the game, its challenge status (none
// before the challenge exists), the opponent, the current and previous rounds, the opponent's
// displayed badge, the friend that may be invited with it and whether it is a practice game.
class PvPModel final : public Object {
public:
    // An empty model (no request data).
    PvPModel() = default;
    // The model of a game started with that request data; the practice flag is its "isPractice".
    explicit PvPModel(Value quizRequestData, FacebookFriendPtr invitableFriend = nullptr);

    // Finds the challenge the request names (a challenge object under "pvpStatus", else by
    // "opponentId", else by "pvpId") and makes it the model's and the active one. The flag has
    // no effect.
    void init(bool isNewChallenge = false);
    // The request's "genreId" becomes the playlist; the playlist name comes from the featured
    // playlist (whose reference becomes "featuredRef"), else from the catalogue.
    void updateWithSelectedPlaylist(const std::string& playlistId, const std::shared_ptr<FeaturedPlaylist>& featured);
    // The request data with "userId" (when absent) and "installId" (always) set.
    Value prepareQuizRequestData();
    // "oppId_" + the opponent id, "pvpId_" + the challenge id, or the practice challenge's
    // opponent id; none, with a warning, when the request names no challenge.
    std::optional<std::string> getLoaderId() const;
    // Takes in a quiz reply: the rounds (the parsed ones given, else built from the reply), the
    // opponent's badge, a challenge created from the reply when the model has none, the chat
    // status, and the challenge's round.
    void processQuizDataFromServer(const Value& data, QuizPtr quiz, QuizPtr previousQuiz, PartyBadgePtr opponentBadge);

    // The request data handed at creation; the same object is extended and sent with every
    // quiz request of this game.
    Value quizRequestData = Value::object();
    // The challenge status, or null.
    PvPStatusPtr pvpStatus;
    std::string opponentName;
    std::string opponentFbId;
    std::string opponentId;
    // The playlist name shown while loading.
    std::string playlistName;
    // The round being played, or null.
    QuizPtr currentQuiz;
    // The challenge's previous round, shown before the new one, or null.
    QuizPtr previousQuiz;
    // The opponent's displayed party badge, or null.
    PartyBadgePtr opponentPartyBadge;

    // The social friend to invite with this game, or null.
    const FacebookFriendPtr& getInvitableFriend() const { return _invitableFriend; }
    void setInvitableFriend(FacebookFriendPtr value) { _invitableFriend = std::move(value); }
    bool getIsPractice() const { return _isPractice; }
    void setIsPractice(bool value) { _isPractice = value; }
    // The player picked the playlist on trial (the pick screen sets it, the result screen
    // reads and clears it).
    bool isTrialPickPlaylist() const { return _isTrialPickPlaylist; }
    void setIsTrialPickPlaylist(bool value) { _isTrialPickPlaylist = value; }

private:
    // Makes the challenge (or none) the model's and the active one of the challenge list.
    void setPvpStatus(PvPStatusPtr status);

    FacebookFriendPtr _invitableFriend;
    bool _isPractice = false;
    bool _isTrialPickPlaylist = false;
};

}  // namespace qx
