#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/value/Value.h"
#include "interstitials/PlaylistInterstitial.h"
#include "platform/Object.h"
#include "quiz/Genre.h"
#include "quiz/Question.h"
#include "tracking/ITrackedQuiz.h"

namespace qx {

class Quiz;
using QuizPtr = std::shared_ptr<Quiz>;

// One round of a challenge as the server sends it (or as its short stored form): who created
// it and when, its turn state, its questions, the playlist and both players' experience on it.
// Missing keys keep their defaults; reading never stops.
class Quiz : public Object, public ITrackedQuiz {
public:
    static constexpr std::string_view STATE_INIT = "init";
    static constexpr std::string_view STATE_SECOND_PLAYER_TURN = "secondPlayerTurn";
    static constexpr std::string_view STATE_COMPLETED = "completed";

    // From the server's round object. The questions map the stored answers to the sides by
    // whether the signed-in player created the round.
    explicit Quiz(const Value& data = {});
    // Whether round data can be played: an object whose questions are a list of question
    // objects, each with its list of songs. Data that is not is a corrupted reply.
    static bool isPlayable(const Value& data);

    const std::string& getCurrentState() const { return _currentState; }
    // The state is "init": created and not yet played by its creator.
    bool getIsFirstUserTurn() const { return _currentState == STATE_INIT; }
    // The signed-in player's turn: "init" when the player created the round, else
    // "secondPlayerTurn".
    bool getIsUserTurn() const;
    // Completed, or the opponent created it and it is the second player's turn.
    bool hasOpponentPlayed() const;
    // Not completed (the state is logged).
    bool isQuizAlreadyGenerated() const;
    bool isQuizCompleted() const { return _currentState == STATE_COMPLETED; }
    void setCompletedState() { _currentState = std::string(STATE_COMPLETED); }
    // Ends the signed-in player's turn: "secondPlayerTurn" in the player's own round, else
    // "completed".
    void setNotUserTurn();

    // The questions in play order; empty, with a warning, when the round has none.
    const std::vector<QuestionPtr>& getQuestions() const;
    // Recomputes and stores every answered question's scores; both sides' totals.
    Scores getScores() const override;

    const std::string& getCreator() const { return _createdBy; }
    // Server seconds; not a number when unknown.
    double getCreationTime() const override { return _createdAt; }
    // The creator, "_" and the creation time as a whole number.
    std::string getQuizUId() const override;
    // The creation time as a whole number.
    std::string getQuizIdForChat() const;
    // The sent time when it and the last notification are known, else the creation time.
    double getSentTime() const;
    double getLastNotification() const { return _lastNotification; }
    void setLastNotification(double t) { _lastNotification = t; }
    // The playlist's id; empty when none.
    std::string getPlaylistId() const override { return _genreId; }
    std::string getPlaylistName() const override { return _genreName; }
    const std::string& getPlaylistDynamicPicUrl() const { return _genreDynamicPicUrl; }
    // A new playlist value for the round's playlist, priced from the catalogue when it knows it.
    GenrePtr getGenre() const;
    // The playlist's regions hold neither the player's region nor its "special-" form.
    bool isFlagVisibleDuringLoading() const;
    // The first region without its "special-" prefix; "" without regions.
    std::string getFlagName() const;
    std::int32_t getUserMastery() const override { return _userXp; }
    int getOpponentMastery() const { return _opponentXp; }
    void increaseUserMastery(int value) { _userXp += value; }
    const std::string& getLinkType() const { return _linkType; }
    void clearLinkType() { _linkType.clear(); }
    const std::string& getMessage() const { return _message; }
    const PlaylistInterstitialPtr& getInterstitial() const { return _interstitial; }
    void setPlayersLocations(std::string userLocation, std::string opponentLocation);
    const std::string& getUserLocation() const { return _userLocation; }
    const std::string& getOpponentLocation() const { return _opponentLocation; }
    // The round's suspicious-play marks name that player.
    bool isUserFishy(const std::string& userId) const;

    // The short stored form: "createdAt", "createdBy", "currentState", "genreId", "genreName",
    // "lastNotification".
    Value toObject() const;

    // Played under the double-coins bonus; set by the ready state and by resuming.
    bool goldRush = false;
    // Server seconds at which the round began under the bonus.
    int goldRushStartTime = 0;

private:
    double _createdAt;
    std::string _createdBy;
    double _lastNotification;
    double _sentAt;
    std::string _currentState;
    std::optional<std::vector<QuestionPtr>> _questions;
    std::string _genreId;
    std::string _genreName;
    std::optional<std::vector<std::string>> _genreLocales;
    std::string _genrePicUrl;
    std::string _genreDynamicPicUrl;
    int _opponentXp = 0;
    int _userXp = 0;
    std::string _linkType;
    std::string _message;
    PlaylistInterstitialPtr _interstitial;
    Value _isFishy;
    std::string _userLocation;
    std::string _opponentLocation;
};

}  // namespace qx
