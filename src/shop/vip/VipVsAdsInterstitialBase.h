#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/async/TriggerFuture.h"
#include "core/value/Value.h"
#include "platform/display/MovieClip.h"
#include "ui/navigation/IVipUpsellScreen.h"
#include "ui/navigation/InterstitialScreen.h"
#include "ui/transitions/IBackgroundColor.h"

namespace qx {

// The choice between the VIP card and a card for going on without VIP: builds both cards from
// the subclass's card clip, animates the chosen one, tracks the choice and carries out the VIP
// choice (the VIP tab, after cancelling the game when cancelQuiz). No close button; the back key
// stays inert. Subclasses settle finish in their close step.
class VipVsAdsInterstitialBase : public InterstitialScreen, public IBackgroundColor, public IVipUpsellScreen {
public:
    static constexpr std::uint32_t BG_COLOR = 0x20A7FC;
    // The reference of both choices' tracking, whatever the subclass.
    static constexpr const char* PROMO_REF = "vipVsAds";
    static constexpr const char* HOME_SCREEN = "PvpListScreen";
    static constexpr const char* FREE_MONTH_KEY = "SEE_VIP_FREE_CHOICE";
    // The card animations, in seconds.
    static constexpr double GROW_SECONDS = 0.8;
    static constexpr double GROW_SCALE = 1.2;
    static constexpr double CHOSEN_FADE_SECONDS = 0.5;
    static constexpr double VIP_FADE_DELAY = 0.5;
    static constexpr double ADS_FADE_DELAY = 0.4;
    static constexpr double OTHER_FADE_SECONDS = 0.8;
    static constexpr double LABEL_FADE_SECONDS = 0.3;
    static constexpr double TITLE_FADE_SECONDS = 0.5;
    static constexpr double TITLE_FADE_DELAY = 0.5;

    VipVsAdsInterstitialBase(Value interstitial, std::string displayClass, std::string titleText, std::string adsText,
                             std::string vipText);
    ~VipVsAdsInterstitialBase() override;

    std::uint32_t bgColor() const override { return BG_COLOR; }
    FuturePtr finish() override { return _finish; }
    // Hides both cards and the title and runs the close step.
    void removeOtherContent();
    // The card clip; null before the screen first arrives and after it left.
    const MovieClipPtr& survey() const { return _survey; }
    // Whether the game is cancelled and the history cleared to home on the VIP choice.
    bool cancelsQuiz() const { return cancelQuiz; }

    // Registers "cardFlip", "cardCollapse" and "popUp", replacing earlier ones of those names.
    static void registerEases();

protected:
    void onAddedToStage() override;
    void onOrientationChanged() override;
    void removedFromStage() override;
    virtual void onVipClick();
    virtual void onAdsClick();
    // The card's label field and its circle.
    MovieClipPtr card(const char* name) const;
    // Sets the non-VIP card's label; values fill its placeholders.
    void setAdsLabel(const Value& values = {});

    std::string _displayClass;
    std::string _titleText;
    std::string _adsText;
    std::string _vipText;
    bool cancelQuiz = true;
    std::shared_ptr<TriggerFuture> _finish = std::make_shared<TriggerFuture>();

private:
    void centreSurvey();
    // Stops both cards from taking taps: one choice per screen.
    void lockCards();
    void fadeLabels();
    void afterVipChoice();

    MovieClipPtr _survey;
    bool _chosen = false;
};

}  // namespace qx
