#pragma once

#include "core/value/Value.h"
#include "interstitials/screens/ContentClipInterstitial.h"

namespace qx {

// Invites the player to connect the account to Facebook; its button goes home and starts the
// connection.
class ConnectFacebookInterstitial : public ContentClipInterstitial {
public:
    static constexpr const char* CONTENT_LINKAGE = "InterstitialFacebook";

    explicit ConnectFacebookInterstitial(Value interstitial = {});

protected:
    void setupContent() override;

private:
    void onButton();
};

}  // namespace qx
