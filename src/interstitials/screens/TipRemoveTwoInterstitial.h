#pragma once

#include <string>

#include "core/value/Value.h"
#include "interstitials/screens/ContentClipInterstitial.h"

namespace qx {

// The tip about the remove-two power-up: an OK button goes back into the game flow.
class TipRemoveTwoInterstitial : public ContentClipInterstitial {
public:
    static constexpr const char* CONTENT_LINKAGE = "InterstitialUsePowerupRemoveTwo";

    explicit TipRemoveTwoInterstitial(Value interstitial = {});

protected:
    void setupContent() override;

private:
    void onButton();
};

}  // namespace qx
