#pragma once

#include "core/value/Value.h"
#include "interstitials/screens/ContentClipInterstitial.h"

namespace qx {

// Tells the player that games play faster now; every close first records that it was seen, so
// it is shown only until first closed.
class FastGameplayInterstitial : public ContentClipInterstitial {
public:
    static constexpr const char* CONTENT_LINKAGE = "InterstitialFasterGameplay";

    explicit FastGameplayInterstitial(Value interstitial = {});

protected:
    void setupContent() override;
    void onClose() override;

private:
    void onButton();
};

}  // namespace qx
