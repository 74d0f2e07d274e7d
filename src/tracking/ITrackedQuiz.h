#pragma once

#include <cstdint>
#include <string>

namespace qx {

// A round's Quiz as the tracking facade reads it.
class ITrackedQuiz {
public:
    // Quiz.getScores(): both players' scores recomputed from the recorded answers.
    struct Scores {
        std::int32_t user = 0;
        std::int32_t opponent = 0;
    };

    virtual ~ITrackedQuiz() = default;

    // Quiz.getQuizUId(): the creator's id, "_" and the creation time.
    virtual std::string getQuizUId() const = 0;
    // The creation time in server seconds.
    virtual double getCreationTime() const = 0;
    virtual std::string getPlaylistId() const = 0;
    virtual std::string getPlaylistName() const = 0;
    // The player's mastery XP on the playlist as the quiz holds it.
    virtual std::int32_t getUserMastery() const = 0;
    virtual Scores getScores() const = 0;
};

}  // namespace qx
