#pragma once

#include "localserver/ApiMessage.h"

namespace qx::localserver {

class EndpointTable;

// The goals every player works towards, five levels each: games played, songs named right
// (both counted towards a goal) and the best score of one game (a best value). A player's
// record keeps the counts and the best under "achievements"; every level is one entry of the
// lists the client reads: {name, level, description, value, image, maxType, completed,
// started, progress, goal}.
class Achievements {
public:
    Achievements() = delete;

    // Adds a finished game (a challenge round or a practice game) to the player's record; the
    // levels it reached, in table order, as finish replies announce them ("newAchievements").
    static Json recordGame(Json& player, int score, int rightAnswers);
    // Every level of every goal with the player's progress, as the progress reply and the
    // profile details list them.
    static Json progressOf(const Json& player);
    // "api/v3/me/achievement/progress": the signed-in player's list.
    static void addEndpoints(EndpointTable& table);
};

}  // namespace qx::localserver
