#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/value/Value.h"
#include "platform/EventDispatcher.h"
#include "platform/Lifetime.h"
#include "platform/tween/ITweenTarget.h"
#include "quiz/Song.h"

namespace qx {

class Question;
using QuestionPtr = std::shared_ptr<Question>;

// One question of a round: four songs, which one is right, whether the buttons show artists or
// titles, and both players' stored answers and scores. It drives the clip of its answer song
// (the song at the right position) and raises SoundProblemEvent::PROBLEM again for that song's
// problems. A question without an answer song does nothing in its clip operations and reports
// the 20000 ms clip defaults. Make it with std::make_shared (its fades tween it).
class Question : public EventDispatcher, public ITweenTarget {
public:
    static constexpr std::string_view ARTIST_TYPE = "Artist";
    static constexpr std::string_view SONG_TYPE = "Song";
    static constexpr int UNANSWERED_TIME = -1;

    // An empty question: type "Song", no songs, both sides unanswered.
    Question() = default;
    // From one element of a round's "questions"; isOpponentFirstPlayer tells how the stored
    // "firstUserAnswer" and "secondUserAnswer" map to the two sides.
    explicit Question(const Value& data, bool isOpponentFirstPlayer = false);
    ~Question() override;

    const std::string& getType() const { return _type; }
    const std::vector<SongPtr>& getSongs() const { return _songs; }
    int getAnswerPosition() const { return _answerPosition; }
    // The song at the right position; null, with an error log, when there is none.
    SongPtr getAnswerSong() const;

    // Stores the player's pick and time (ms); whether the pick is the right one.
    bool setUserAnswer(int position, int time);
    int getUserAnswerPosition() const { return _userAnswerPosition; }
    // -1 while unanswered.
    int getUserAnswerTime() const { return _userAnswerTime; }
    // -1 when the opponent has not answered.
    int getOpponentAnswerPosition() const { return _opponentAnswerPosition; }
    int getOpponentAnswerTime() const { return _opponentAnswerTime; }
    void setOpponentAnswer(int position, int time);
    void setPowerUpUsed() { _userUsedPowerUp = true; }
    bool getUserUsedPowerUp() const { return _userUsedPowerUp; }

    // A side's points for this question given its right answers in a row before it; 0 for a
    // wrong pick. No field changes.
    int computeUserScore(int userCombo) const;
    int computeOpponentScore(int opponentCombo) const;
    // A side's streak after this question: one more for a right pick, else 0.
    int computeUserCombo(int userCombo) const;
    int computeOpponentCombo(int opponentCombo) const;
    int getUserScore() const { return _userScore; }
    void setUserScore(int value) { _userScore = value; }
    int getOpponentScore() const { return _opponentScore; }
    void setOpponentScore(int value) { _opponentScore = value; }

    // {"answerTime", "answerIndex", "usedPowerUp"} of the player.
    Value toUserResult() const;

    // --- The answer song's clip

    // Passes the answer song's problems on, then loads its clip.
    void loadSong(Song::LoadCallback callback, bool hasVipBoost = false, Song::DownloadListener onDownloading = {});
    // Gives the clip download up.
    void abortSong();
    // Starts the download again when nothing has arrived yet.
    void checkSong();
    void playSong();
    void pauseSong();
    // Stops any fade; with a clip stops and releases it and gives the position at the stop,
    // else 20000.
    int stopSong();
    int getSongLength() const;
    int getSongPosition() const;
    // Position over length; 0 without a clip.
    double getSongProgress() const;
    // -1 when none.
    int getPausePosition() const;
    // Moves the volume to 0 over ms with the clip fade-out ease, then stops the song.
    void fadeSongOut(int ms);
    // Sets the volume to 0 and moves it to targetVolume over ms.
    void fadeSongIn(int ms, double targetVolume = 1);

    // The tweened "volume" of the answer song.
    bool getTweenProperty(std::string_view name, double& value) const override;
    bool setTweenProperty(std::string_view name, double value) override;

protected:
    // The answer song without the error log.
    SongPtr answerSong() const;
    std::weak_ptr<ITweenTarget> tweenSelf();
    int score(int position, int time, int combo) const;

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
    Lifetime _songProblems;
};

}  // namespace qx
