#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/Connection.h"
#include "platform/Lifetime.h"
#include "pvp/PvpStateBase.h"

namespace qx {

class FeaturedPlaylist;

// While the round's result is shown: preloads the next waiting challenge's round after a first
// turn, and follows the player's way out of the result screen (the same challenge, the next
// waiting challenge or the create-game screen, the party list, home), each but "continue_pvp"
// through the between-games interstitial; a playlist picked meanwhile prepares a new round.
class PvpStatePostPlayQuiz : public PvpStateBase {
public:
    using PvpStateBase::PvpStateBase;

    void onEnter(const Value& data) override;
    void onExit(const Value& data) override;

    static constexpr const char* CONTINUE_PVP = "continue_pvp";
    static constexpr const char* GO_TO_NEXT_CHALLENGE = "go_to_next_challenge";
    static constexpr const char* GO_TO_PARTY_LIST = "go_to_party_list";
    static constexpr const char* TRY_AGAIN = "try_again";
    static constexpr const char* CREATE_GAME = "create_game";
    static constexpr const char* RETURN_TO_HOME_SCREEN = "return_to_home_screen";

    // The create-game step of the next-challenge way: the create-game screen, or while an
    // arrival event is pending the home screen first and the create-game screen later.
    static void showCreateGameStep();

private:
    void onLeaveQuizResults(const std::string& leaveType);
    void onPlaylistPicked(const std::string& playlistId, const std::shared_ptr<FeaturedPlaylist>& featured);
    // Registers the post-interstitial step once, then asks for the interstitial.
    void throughInterstitial(std::function<void()> afterInterstitial);
    void nextChallengeWay();
    void preloadNextChallenge();
    void removeOwnLoader();

    ScopedConnection _leave;
    ScopedConnection _picked;
    ScopedConnection _cancelled;
    // The owner of the post-interstitial step and the player update's wait.
    Lifetime _way;
};

}  // namespace qx
