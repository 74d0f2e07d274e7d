#pragma once

#include <string>
#include <vector>

namespace qx {

// A finished PartyQuizPlaythrough as the tracking facade reads it.
class ITrackedPartyPlaythrough {
public:
    // One PartyQuestion of the party quiz.
    struct Question {
        // The question's song id.
        std::string songId;
        // "Song" or "Artist".
        std::string type;
        // The right choice's text (correctAnswer.label).
        std::string correctAnswerLabel;
    };
    // One PartyAnswer of the player.
    struct Answer {
        bool isRight = false;
        // Milliseconds.
        double time = 0;
    };

    virtual ~ITrackedPartyPlaythrough() = default;

    // quiz.questions, in order.
    virtual std::vector<Question> questions() const = 0;
    // myQuizAnswers.answers, one per question in question order.
    virtual std::vector<Answer> answers() const = 0;
};

}  // namespace qx
