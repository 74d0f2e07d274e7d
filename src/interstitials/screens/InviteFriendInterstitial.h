#pragma once

#include <string>

#include "core/value/Value.h"
#include "interstitials/screens/ContentClipInterstitial.h"

namespace qx {

// Asks the player to invite a friend; its button opens the invite-a-friend popup over it, and
// the player leaves with the close button or the back key.
class InviteFriendInterstitial : public ContentClipInterstitial {
public:
    static constexpr const char* CONTENT_LINKAGE = "InterstitialInviteFriends";

    explicit InviteFriendInterstitial(Value interstitial = {});

protected:
    void setupContent() override;

private:
    void onButton();
};

}  // namespace qx
