#pragma once

#include "platform/InstalledSlot.h"

#include <memory>
#include <optional>
#include <string>

#include "core/async/Future.h"
#include "core/value/Value.h"
#include "platform/Signal.h"

namespace qx {

class FacebookFriend;
class FeaturedPlaylist;
class State;
class StateMachine;
struct PropertiesOfGlobalInterestToBeUsedSparingly;

// What server code asks of the quiz controller that starts every game. The higher class implements it and installs itself when it
// is created; until then these calls go nowhere.
class IQuizController {
public:
    virtual ~IQuizController() = default;

    // A game machine is running.
    virtual bool isActive() const = 0;
    // Starts the challenge game with that opponent.
    virtual void playChallengeWithUserId(const std::string& userId) = 0;
    // Continues the challenge game of that id (a game that has no opponent yet).
    virtual void playChallengeWithPvpId(const std::string& pvpId) { (void)pvpId; }
    // Starts a new challenge game with a friend the home strip suggested.
    virtual void playChallengeWithSuggestedFacebookFriend(const std::shared_ptr<FacebookFriend>& facebookFriend) {
        (void)facebookFriend;
    }
    // Starts the challenge game with the player of that username, respectively address.
    virtual void playChallengeWithUserName(const std::string& userName) { (void)userName; }
    virtual void playChallengeWithEmail(const std::string& email) { (void)email; }
    // Starts the challenge game with that Facebook friend, or opens the one running.
    virtual void playChallengeWithFacebookFriend(const std::shared_ptr<FacebookFriend>& facebookFriend) {
        (void)facebookFriend;
    }
    // Starts the challenge game with the player of a profile, offering their best playlists.
    virtual void playChallengeFromProfile(const std::string& opponentId, const Value& bestPlaylists) {
        (void)opponentId, (void)bestPlaylists;
    }
    // The list entries that are the player's turn and not deleted.
    virtual int getPendingChallengeNumber() const = 0;
    // How many new games the player may still create.
    virtual void setRemainingGamesUserCanCreate(int value) = 0;
    // The record of the game in progress, renewed at every game start.
    virtual PropertiesOfGlobalInterestToBeUsedSparingly& propertiesOfGlobalInterestToBeUsedSparingly() = 0;

    // (stop, fromFocusEvent): the game pauses or resumes; one shared paused flag.
    virtual Signal<bool, bool>& pausedGame() = 0;
    // Dispatches (true, fromFocusOut) unless the game is paused already.
    virtual void pauseGame(bool fromFocusOut = false) = 0;
    // Dispatches (false, fromFocusIn) only while the game is paused.
    virtual void resumeGame(bool fromFocusIn = false) = 0;
    // Takes one power-up and tells the server: a completed future; without any, the power-up
    // popup's future.
    virtual FuturePtr usePowerUp() = 0;
    // Dispatched when a round's results are about to be shown.
    virtual Signal<>& quizFinished() = 0;
    // (machine, previous state or null, new state) for every state change of the game machine
    // held.
    virtual Signal<StateMachine*, State*, State*>& gameStateChanged() = 0;
    // Dispatched when a game machine started through the controller finished (results and
    // interstitials included).
    virtual Signal<>& gameMachineFinished() = 0;
    // A playlist chosen before the next game starts, which its pick state takes; none for none.
    virtual void setSelectedPlaylistId(const std::optional<std::string>& playlistId) { (void)playlistId; }
    // Starts a practice game against the local bot, with a playlist chosen beforehand or none.
    virtual void playPracticeMode(const std::optional<std::string>& playlistId) { (void)playlistId; }
    // Logs how long the round took to load.
    virtual void trackFinishLoadingQuiz() = 0;
    // Forgets the cached challenge list and the interstitial-closed listeners.
    virtual void clear() {}
    // Ends the running game: inactive, the cancelled signal dispatched.
    virtual void cancelQuiz() {}
    // An interstitial closed towards the game flow: the interstitial-closed signal dispatched.
    virtual void closeInterstitial(bool unused = false) { (void)unused; }
    // Whether the signed-in player owns the playlist now.
    // (playlist id, featured playlist or null): the player started a game with a playlist.
    Signal<const std::string&, const std::shared_ptr<FeaturedPlaylist>&> userHasPickedAPlaylist;

    virtual bool userOwnPlaylist(const std::string& playlistId) const {
        (void)playlistId;
        return false;
    }

    // The installed one; null while the higher class does not exist.
    static IQuizController* installed() { return InstalledSlot<IQuizController>::get(); }
    // Installs it (nullptr removes it).
    static void install(IQuizController* value) { InstalledSlot<IQuizController>::set(value); }
};

}  // namespace qx
