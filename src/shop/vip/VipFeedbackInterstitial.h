#pragma once

#include <cstdint>

#include "platform/display/MovieClip.h"
#include "ui/navigation/InterstitialScreen.h"
#include "ui/transitions/IBackgroundColor.h"

namespace qx {

// Near the end of a VIP period without subscription: "VIP_EXPERIENCE_QUESTION". "LIKED_IT"
// plays its animation, closes the interstitial and opens the VIP tab; "DIDNT_LIKE" opens the VIP
// feedback screen at once, without telling the game flow. No close button; the back key is inert.
class VipFeedbackInterstitial : public InterstitialScreen, public IBackgroundColor {
public:
    static constexpr const char* CLIP = "InterstitialVIPTrialEndsV2";
    static constexpr std::uint32_t BG_COLOR = 0x20A7FC;
    static constexpr const char* SHOP_SOURCE = "interstitial";
    static constexpr double GROW_SECONDS = 0.8;
    static constexpr double GROW_SCALE = 1.4;
    static constexpr double FADE_SECONDS = 0.5;
    static constexpr double LIKED_FADE_DELAY = 0.5;
    static constexpr double DISLIKED_FADE_DELAY = 0.4;
    static constexpr double OTHER_FADE_SECONDS = 0.8;
    static constexpr double LABEL_FADE_SECONDS = 0.3;

    explicit VipFeedbackInterstitial(Value interstitial = {});
    ~VipFeedbackInterstitial() override;

    std::uint32_t bgColor() const override { return BG_COLOR; }
    const MovieClipPtr& content() const { return _content; }

protected:
    void onAddedToStage() override;
    void onOrientationChanged() override;
    void removedFromStage() override;

private:
    void placeContent();
    // The chosen button's animation: it grows and fades after fadeDelay, the other one fades.
    void animateChoice(const char* chosen, const char* other, double fadeDelay, std::function<void()> done);
    void likedIt();
    void didntLike();

    MovieClipPtr _content;
    bool _answered = false;
    Lifetime _buttons;
};

}  // namespace qx
