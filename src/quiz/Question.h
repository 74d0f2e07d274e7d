#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/EventDispatcher.h"
#include "quiz/Song.h"

namespace qx {

class Question;
using QuestionPtr = std::shared_ptr<Question>;

// One question of a round: four songs, which one is right, whether the buttons show artists or
// titles, and both players' stored answers and scores.
class Question : public EventDispatcher {
public:
    static constexpr std::string_view ARTIST_TYPE = "Artist";
    static constexpr std::string_view SONG_TYPE = "Song";
    static constexpr int UNANSWERED_TIME = -1;

    Question() = default;

    const std::string& getType() const { return _type; }
    const std::vector<SongPtr>& getSongs() const { return _songs; }
    int getAnswerPosition() const { return _answerPosition; }
    int getUserAnswerPosition() const { return _userAnswerPosition; }
    int getUserAnswerTime() const { return _userAnswerTime; }
    // -1 when the opponent has not answered.
    int getOpponentAnswerPosition() const { return _opponentAnswerPosition; }
    int getOpponentAnswerTime() const { return _opponentAnswerTime; }

protected:
    std::string _type{SONG_TYPE};
    int _answerPosition = 0;
    std::vector<SongPtr> _songs;
    int _userAnswerTime = UNANSWERED_TIME;
    int _userAnswerPosition = 0;
    bool _userUsedPowerUp = false;
    int _opponentAnswerTime = UNANSWERED_TIME;
    int _opponentAnswerPosition = -1;
    int _userScore = 0;
    int _opponentScore = 0;
};

}  // namespace qx
