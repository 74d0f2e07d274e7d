#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/config/PropertiesOfGlobalInterestToBeUsedSparingly.h"
#include "core/async/Future.h"
#include "core/value/Value.h"
#include "opponents/FacebookFriend.h"
#include "platform/Connection.h"
#include "platform/Lifetime.h"
#include "platform/Signal.h"
#include "pvp/CachedPvpList.h"
#include "pvp/PvPStatus.h"
#include "pvp/ShufflePlaylistService.h"
#include "quiz/Genre.h"
#include "quiz/ILikeableObject.h"
#include "quiz/Quiz.h"
#include "quiz/Song.h"
#include "server/AbstractController.h"
#include "server/IQuizController.h"
#include "shop/Playlist.h"

namespace qx {

class FeaturedPlaylist;
class State;
class StateMachine;

// The single entry through which every challenge turn and every practice game starts: it builds
// the request data naming the opponent, creates the game's machine, holds it while it runs and
// relays its state changes and its end as app-wide signals. Around that it keeps the rotation
// of the player's pending challenges, counts the challenges waiting for the player, spends
// power-ups, keeps the shuffled playlists offered for a turn, pauses and resumes the round,
// updates the stored challenge list after a turn, and forwards song extras and the chat context
// of the current game.
//
// The game object makes the one controller ("quizController"); it is reached as instance() and
// installs itself as the server layer's IQuizController while it lives. QuizController.cpp
// holds the entries and the machine, QuizControllerChallenges.cpp the rotation, the pending
// count and the stored list, QuizControllerExtras.cpp the playlists, power-ups, song extras,
// chat context, loading clock and pausing.
class QuizController : public AbstractController, public IQuizController {
public:
    QuizController();
    ~QuizController() override;
    QuizController(const QuizController&) = delete;
    QuizController& operator=(const QuizController&) = delete;

    // The controller made last; null when none lives.
    static QuizController* instance();

    // --- Game entries: each names the opponent in new request data and starts a challenge.

    // "opponentId"; isNewQuiz makes the machine go straight to the playlist choice.
    void playChallengeWithUserId(const std::string& userId) override { playChallengeWithUserId(userId, false); }
    void playChallengeWithUserId(const std::string& userId, bool isNewQuiz);
    // "pvpId".
    void playChallengeWithPvpId(const std::string& pvpId) override;
    // A friend who plays: "opponentFuid" and "opponentFbName"; one who does not: "inviteData"
    // and the friend to invite. Always a new challenge.
    void playChallengeWithFacebookFriend(const FacebookFriendPtr& facebookFriend) override;
    // The same with "suggestedFriend" 1 (plays) or 2 (does not).
    void playChallengeWithSuggestedFacebookFriend(const FacebookFriendPtr& facebookFriend) override;
    // "opponentLogin", "opponentEmail", "random" 1: new challenges.
    void playChallengeWithUserName(const std::string& userName) override;
    void playChallengeWithEmail(const std::string& email) override;
    void playChallengeWithRandomUser();
    // "bestMatch" 1, "opponentId", and "forcedPlaylists" only when playlists are given.
    void playChallengeWithBestMatch(const std::string& opponentId, const std::optional<Value>& mutualPlaylists);
    // "profile" 1, "opponentId" and "forcedPlaylists" (always set).
    void playChallengeFromProfile(const std::string& opponentId, const Value& mutualPlaylists) override;
    // A practice game, with a playlist chosen beforehand or none.
    void playPracticeMode(const std::optional<std::string>& playlistId = std::nullopt) override;

    // --- Machine and game state

    // The machine held (a PvpMachine or a PracticeModeMachine); null before the first game.
    const std::shared_ptr<StateMachine>& stateMachine() const { return _stateMachine; }
    // From a game's start until its machine finishes or cancelQuiz runs.
    bool isActive() const override { return _isActive; }
    // Inactive, and quizCancelled dispatched; the machine's states leave on their own.
    void cancelQuiz() override;
    // Drops the rotation and every listener of userHasClosedInterstitial.
    void clear() override;
    // The record of the game in progress, replaced by a fresh one at every game start.
    PropertiesOfGlobalInterestToBeUsedSparingly& propertiesOfGlobalInterestToBeUsedSparingly() override {
        return *_properties;
    }
    // The same record as a shared object, for a flow that must keep writing the record of its
    // own game after the next game started.
    const std::shared_ptr<PropertiesOfGlobalInterestToBeUsedSparingly>& propertiesOfCurrentGame() const {
        return _properties;
    }

    // --- Rotation and pending challenges

    // The rotation's other challenges after the current one; 0 without a rotation.
    int getCachedPendingChallengeNumber() const;
    // The rotation's second entry, unchanged; null without one.
    PvPStatusPtr getNextPvpChallenge() const;
    // Removes the rotation's first entry and returns the new first; null (and no change)
    // without a rotation or when it is empty.
    PvPStatusPtr consumeAndGetNextPvpChallenge();
    // Registers a challenge the server has just created: the session's list, a rotation that
    // starts at it, the suggested opponents and the stored refresh reply.
    void updatePvpListAfterCreatingPvpStatus(const PvPStatusPtr& pvpStatus);
    // The player's turns that are not deleted here or locally and not the active challenge.
    int getPendingChallengeNumber() const override;
    // The rotation (null when none); tests and the after-round state read it.
    const CachedPvpList* rotation() const { return _rotation.get(); }

    // --- Playlist choice

    void shuffleGenres();
    const std::vector<GenrePtr>& getShuffledGenres() const { return _shuffledGenres; }
    void shuffleForBestOutcomeGenres();
    // idsToExclude: an object keyed by playlist id, or null.
    std::vector<PlaylistPtr> shufflePlaylistsForVip(int count, const Value& idsToExclude = {});
    bool userOwnPlaylist(const std::string& playlistId) const override;
    // A playlist chosen before the game starts, which the pick state takes; or none.
    std::optional<std::string> selectedPlaylistId;
    void setSelectedPlaylistId(const std::optional<std::string>& playlistId) override { selectedPlaylistId = playlistId; }

    // --- Power-ups

    // The signed-in player's power-ups; 0, with an error logged, without one.
    int getUserPowerUpsCount() const;
    // Spends one power-up: a completed future at once (the reply then sets the count); with none
    // left the power-up popup's future and nothing sent. The context becomes the request data.
    FuturePtr usePowerUp(const Value& context);
    FuturePtr usePowerUp() override { return usePowerUp(Value()); }

    // --- After a round

    // How many more new games the result screen may propose to create.
    int remainingGamesUserCanCreate = 5;
    void setRemainingGamesUserCanCreate(int value) override { remainingGamesUserCanCreate = value; }
    bool canShowCreateGameAfterChallenge() const { return remainingGamesUserCanCreate > 0; }
    // Dispatches userHasClosedInterstitial.
    void closeInterstitial(bool unused = false) override;
    // The answer song of each question of the round, in order.
    static std::vector<std::shared_ptr<ILikeableObject>> getSongsForCurrentQuiz(const Quiz& quiz);

    // --- Song extras

    void showYouTubePopUp(const SongPtr& song, std::function<void()> closeCallback);
    void showArtistEventDetailsScreen(const Value& concertEvent, std::function<void()> closeCallback);
    void showSocialPopUp(const std::string& popupType, const Value& data = {}, std::function<void()> closeCallback = nullptr);
    // Sends the samples when there are any.
    void trackPlaybackSamples(const Value& samples);

    // --- Chat

    // {"quiz": {"state", "genreName", "senderScore", "opponentScore", "contextQuizDate"}} of the
    // active challenge's round; null without an active challenge.
    Value getQuizContextForChat(const std::string& quizDate) const;

    // --- Loading time

    void trackStartLoadingQuiz();
    void trackFinishLoadingQuiz() override;

    // --- Pause and resume (one paused flag for the whole app)

    void pauseGame(bool fromFocusOut = false) override;
    void resumeGame(bool fromFocusIn = false) override;

    // --- The stored challenge list after a turn

    void setOpponentTurnForCachedPvp(const std::string& opponentId, const PvPStatusPtr& pvpStatus);
    void setUserTurnPickPlaylistForCachedPvp(const std::string& opponentId, const PvPStatusPtr& pvpStatus,
                                             std::int32_t userWeeklyScore, std::int32_t opponentWeeklyScore);

    // --- Signals

    Signal<> userHasClosedInterstitial;
    // (paused, from a focus change).
    Signal<bool, bool>& pausedGame() override { return _pausedGame; }
    Signal<> quizResultsSent;
    // (machine, previous state or null, new state), for every state change of the machine held.
    Signal<StateMachine*, State*, State*> stateChanged;
    // A machine started through the controller finished.
    Signal<> machineFinished;
    Signal<StateMachine*, State*, State*>& gameStateChanged() override { return stateChanged; }
    Signal<>& gameMachineFinished() override { return machineFinished; }
    // The round engine shows a round's result.
    Signal<>& quizFinished() override { return _quizFinished; }
    Signal<> quizCancelled;

    // Back to program start (tests): the paused flag.
    static void resetInstance();

private:
    // The six steps of a challenge start.
    void startChallenge(Value quizRequestData, bool isNewChallenge = false, FacebookFriendPtr invitableFriend = nullptr);
    // The rotation from the player's pending challenges, starting at the one the request names.
    void buildRotation(const Value& quizRequestData);
    // Holds the new machine and relays it; returns the machine held before.
    std::shared_ptr<StateMachine> holdMachine(std::shared_ptr<StateMachine> machine);
    // The keys naming a social-network friend.
    static void addFriendKeys(Value& requestData, const FacebookFriend& facebookFriend);

    bool _isActive = false;
    std::shared_ptr<PropertiesOfGlobalInterestToBeUsedSparingly> _properties =
        std::make_shared<PropertiesOfGlobalInterestToBeUsedSparingly>();
    std::shared_ptr<StateMachine> _stateMachine;
    ScopedConnection _stateChangedRelay;
    ScopedConnection _inactiveOnFinish;
    std::unique_ptr<CachedPvpList> _rotation;
    ShufflePlaylistService _shuffleService;
    std::vector<GenrePtr> _shuffledGenres;
    std::vector<std::string> _previousVipShuffleIds;
    // Milliseconds since app start when the round's quiz started loading.
    std::int64_t _loadingStartTime = 0;
    Signal<bool, bool> _pausedGame;
    Signal<> _quizFinished;
    Lifetime _life;
};

}  // namespace qx
