#pragma once

#include <string>

#include "core/value/Value.h"
#include "interstitials/screens/ContentClipInterstitial.h"

namespace qx {

// Shows the player's invitation tweet; a tap on the button or on the message opens the tweet
// composer with it and ends the interstitial.
class TwitterInterstitial : public ContentClipInterstitial {
public:
    static constexpr const char* CONTENT_LINKAGE = "InterstitialTwitter";
    // The message shrinks until it takes at most this many lines.
    static constexpr int MESSAGE_LINES = 3;

    explicit TwitterInterstitial(Value interstitial = {});

    // The invitation, taken when the screen first arrives.
    const std::string& message() const { return _message; }

protected:
    void setupContent() override;

private:
    void onButton();

    std::string _message;
};

}  // namespace qx
