#pragma once

#include <functional>

#include "shop/vip/BenefitInterstitial.h"

namespace qx {

// Explains switching own playlists off, with a demonstration of editing and saving; the button
// opens the player's own playlists in edit mode.
class BenefitDeactivatePlaylist : public BenefitInterstitial {
public:
    static constexpr const char* CLIP = "InterstitialDeactivate";
    // Frames of the demonstration's scripts (counted from 1).
    static constexpr int SAVE_LABEL_FRAME = 71;
    static constexpr int FIRST_OFF_FRAME = 125;
    static constexpr int THIRD_OFF_FRAME = 176;
    static constexpr int EDIT_LABEL_FRAME = 221;
    // The tooltip's own frame that turns its switch off, and the switch's off frame.
    static constexpr int TOOLTIP_OFF_FRAME = 4;
    static constexpr int SWITCH_OFF_FRAME = 2;

    explicit BenefitDeactivatePlaylist(Value interstitial = {});

protected:
    void decorate() override;
    std::function<void()> target() const override;

private:
    void setButtonLabel(const char* key);
    void turnOffAtItsFrame(const char* tooltip);
};

}  // namespace qx
