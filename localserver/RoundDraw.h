#pragma once

#include <vector>

#include "localserver/Catalogue.h"
#include "localserver/ServerRandom.h"

namespace qx::localserver {

// The songs of one round of a playlist: a song to play per question, no song twice in the round,
// and for each question the other songs whose names make its wrong answers, no artist and no
// title twice among the question's answers. A playlist too small for that repeats as little as
// it can.
class RoundDraw {
public:
    struct Question {
        const Catalogue::Song* song = nullptr;
        // The songs of the wrong answers.
        std::vector<const Catalogue::Song*> others;
    };

    static std::vector<Question> draw(const Catalogue::Playlist& playlist, int questions, int wrongAnswers,
                                      ServerRandom& random);
    // Whether a playlist makes such a round without repeating anything.
    static bool fits(const Catalogue::Playlist& playlist, int questions, int wrongAnswers);
};

}  // namespace qx::localserver
