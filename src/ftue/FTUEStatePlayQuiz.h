#pragma once

#include "ftue/FTUEStateBase.h"
#include "shop/Playlist.h"

namespace qx {

// The tutorial's practice quiz against the local bot, with the playlist picked on the onboarding
// pick screen. Current through the whole game, results and interstitial included; the flag
// "ftueChallengeCompleted" is set when the round's results are shown, the step ends when the
// game machine finishes and then the VIP trial offer is shown.
class FTUEStatePlayQuiz final : public FTUEStateBase {
public:
    explicit FTUEStatePlayQuiz(FTUEMachine& machine) : FTUEStateBase(machine) {}

    void onEnter(const Value& data) override;

    // The playlist of the quiz: the picked one, else the first personalized one, else the first
    // owned one that the catalogue shows; null when there is none.
    PlaylistPtr quizPlaylist() const;

private:
    void startQuiz();
};

}  // namespace qx
