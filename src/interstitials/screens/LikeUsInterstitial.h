#pragma once

#include <memory>
#include <string>

#include "core/value/Value.h"
#include "interstitials/screens/ContentClipInterstitial.h"

namespace qx {

class TextField;

// Asks the player to like the game's own Facebook page; its button opens the page and ends the
// interstitial.
class LikeUsInterstitial : public ContentClipInterstitial {
public:
    static constexpr const char* CONTENT_LINKAGE = "InterstitialLikeUs3";
    // The widest the button's label may be, in design units.
    static constexpr double MAX_BUTTON_TEXT_WIDTH = 480;

    explicit LikeUsInterstitial(Value interstitial = {});

    // Right-aligns the label and shrinks it 2 points at a time while it is wider than the limit.
    static void fitButtonText(const std::shared_ptr<TextField>& field, double maxWidth = MAX_BUTTON_TEXT_WIDTH);

protected:
    void setupContent() override;

private:
    void onButton();
};

}  // namespace qx
