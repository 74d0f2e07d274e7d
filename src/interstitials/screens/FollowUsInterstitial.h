#pragma once

#include <string>

#include "core/value/Value.h"
#include "interstitials/screens/ContentClipInterstitial.h"

namespace qx {

// Asks the player to follow the game's own account on Twitter; its button opens the
// account and ends the interstitial.
class FollowUsInterstitial : public ContentClipInterstitial {
public:
    static constexpr const char* CONTENT_LINKAGE = "InterstitialFollowUs2";

    explicit FollowUsInterstitial(Value interstitial = {});

protected:
    void setupContent() override;

private:
    void onButton();
};

}  // namespace qx
