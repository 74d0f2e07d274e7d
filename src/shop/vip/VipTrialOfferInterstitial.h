#pragma once

#include <cstdint>

#include "platform/Loop.h"
#include "platform/display/MovieClip.h"
#include "ui/navigation/InterstitialScreen.h"

namespace qx {

// The VIP trial offered to a new player after the first guided game, on white: VIP's benefits,
// and after 2 s the choice; trying opens the VIP tab without its tabs, declining goes home. On a
// phone the clip then plays to its last frame; on a tablet the two buttons slide in at the bottom
// and follow orientation changes while the screen is shown. No close button; the back key is inert.
class VipTrialOfferInterstitial : public InterstitialScreen {
public:
    static constexpr const char* CLIP = "InterstitialGiveVip";
    static constexpr const char* SMALL_BUTTON_CLIP = "NoVipButtonSml";
    static constexpr const char* PROMO_REF = "vipTrialOffer";
    static constexpr const char* SHOP_SOURCE = "ftue vip offer interstitial";
    static constexpr std::uint32_t STAGE_COLOR_WHITE = 0xFFFFFF;
    static constexpr TimeMs BUTTONS_DELAY_MS = 2000;
    static constexpr double SLIDE_SECONDS = 0.5;
    // Design units: the buttons' margin to the stage edges and between them.
    static constexpr double BUTTON_MARGIN = 15;
    // Design units: the least margin of the benefit lines to the clip's sides.
    static constexpr double BENEFITS_SIDE_MARGIN = 20;
    // The try button's label keeps clear of its crown by this much; beside it, it shrinks to no
    // less than this share of its size, and a label longer still to this size.
    static constexpr double LABEL_ICON_GAP = 14;
    static constexpr double LABEL_LEAST_SHARE = 0.8;
    static constexpr int MIN_LABEL_SIZE = 14;
    // How far the crown moved aside for a longer label (and the label's end) stands from the
    // button's edge, and the share of its size it keeps there.
    static constexpr double ICON_EDGE_MARGIN = 8;
    static constexpr double ASIDE_ICON_SCALE = 0.85;
    // Design units: the decline button's lines' inset from its sides in the art.
    static constexpr double DECLINE_INSET = 10;

    explicit VipTrialOfferInterstitial(Value interstitial = {});
    ~VipTrialOfferInterstitial() override;

    void prepareForTransitionIn() override;
    void prepareForTransitionOut() override;
    const MovieClipPtr& content() const { return _content; }

protected:
    void onAddedToStage() override;
    void onOrientationChanged() override;
    void removedFromStage() override;

private:
    MovieClipPtr button(const char* name) const;
    // Writes the try button's label smaller until it starts right of the crown (a longer
    // language's words).
    void fitTryButtonLabel();
    void fitBenefitLines();
    void layOutButtonsForTablet();
    // On a phone, the two buttons share their row by their labels' widths at their styles' sizes:
    // a button whose label needs more than its half takes it from the other's spare room.
    void shareRowByLabels();
    // Keeps the buttons' layout over their pressed and released frames.
    void keepButtonsLayout();
    double buttonsFinalY(const MovieClipPtr& button) const;
    void showButtons();
    void goToVipShop();
    void decline();

    MovieClipPtr _content;
    MovieClipPtr _noVipButton;
    MovieClipPtr _tryVipButton;
    double _contentWidth = 0;
    bool _followsOrientation = false;
    Timer _buttonsTimer;
    Lifetime _buttons;
};

}  // namespace qx
