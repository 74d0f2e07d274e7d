#pragma once

#include "results/GoldRushCountdownButton.h"

namespace qx {

// The pair of a home button and a main button shown while the player's double coins run, in
// the result screen's next-challenge and create-game sets and on the new-challenge details
// screen: `homeButton` and `nextChallengeButton` (with `text` and the countdown
// `expirationText`).
class GoldRushNextChallengeButton : public GoldRushCountdownButton {
public:
    static constexpr const char* LINKAGE_NAME = "quizResult_NextChallengeButtonV2";
    static constexpr const char* COUNTDOWN_FIELD = "nextChallengeButton.expirationText";

    GoldRushNextChallengeButton();
};

}  // namespace qx
