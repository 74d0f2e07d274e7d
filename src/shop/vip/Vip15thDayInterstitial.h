#pragma once

#include <cstdint>

#include "platform/Loop.h"
#include "platform/display/MovieClip.h"
#include "ui/navigation/InterstitialScreen.h"

namespace qx {

// The arrival event when the day of VIP from the daily bonus has run out, on white: VIP's
// benefits, and after 2 s the choice; accepting opens the VIP tab (its button reads the free
// month while a free trial is available), declining goes home untracked. No close button; the
// back key is inert.
class Vip15thDayInterstitial : public InterstitialScreen {
public:
    static constexpr const char* CLIP = "Interstitial15thDailyBonus";
    static constexpr const char* PROMO_REF = "vip15thDay";
    static constexpr const char* SHOP_SOURCE = "ftue vip offer interstitial";
    static constexpr const char* FREE_LABEL = "free";
    static constexpr std::uint32_t STAGE_COLOR_WHITE = 0xFFFFFF;
    static constexpr TimeMs BUTTONS_DELAY_MS = 2000;

    explicit Vip15thDayInterstitial(Value interstitial = {});
    ~Vip15thDayInterstitial() override;

    const MovieClipPtr& content() const { return _content; }

protected:
    void onAddedToStage() override;
    void onOrientationChanged() override;
    void removedFromStage() override;

private:
    void placeContent();
    void showButtons();
    void accept();

    MovieClipPtr _content;
    Timer _buttonsTimer;
    Lifetime _buttons;
};

}  // namespace qx
