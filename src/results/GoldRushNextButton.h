#pragma once

#include "results/GoldRushCountdownButton.h"

namespace qx {

// The footer with one large button that a won, lost or tied challenge round shows while the
// player's double coins run: `button` (with `text`, `icon` and the countdown `expirationText`)
// and an optional `background`.
class GoldRushNextButton : public GoldRushCountdownButton {
public:
    static constexpr const char* LINKAGE_NAME = "quizResult_PlayYourTurnFooterV2";
    static constexpr const char* COUNTDOWN_FIELD = "button.expirationText";

    GoldRushNextButton();
};

}  // namespace qx
