#pragma once

#include <memory>

#include "core/value/Value.h"
#include "shop/vip/AbstractVipInterstitial.h"
#include "ui/navigation/InterstitialScreen.h"
#include "ui/transitions/IBackgroundColor.h"

namespace qx {

// The generic VIP offer between games: one of four layouts, drawn with the current Random when
// the screen first arrives on the display and kept for its life, centred and scaled; its
// display and actions are tracked under the layout's tracking id. Close and back go on with
// the game flow; the layout's button cancels the game and opens the VIP tab.
class VipInterstitial : public InterstitialScreen, public IBackgroundColor {
public:
    static constexpr std::uint32_t BG_COLOR = 0x20A7FC;
    static constexpr int VARIANT_COUNT = 4;

    explicit VipInterstitial(Value interstitial = {});
    ~VipInterstitial() override;

    std::uint32_t bgColor() const override { return BG_COLOR; }
    // The variant drawn: 1 upgrade, 2 several games, 3 no ads, 4 all perks; 0 before.
    int type() const { return _type; }
    const std::shared_ptr<AbstractVipInterstitial>& content() const { return _content; }
    // The variant for a uniform draw in [0, 1).
    static int typeFor(double draw);
    // A new layout of that type (1 to 4; others give the first).
    static std::shared_ptr<AbstractVipInterstitial> makeVariant(int type, const InterstitialPtr& interstitial);

protected:
    void onAddedToStage() override;
    void onOrientationChanged() override;
    void trackAction(const std::optional<std::string>& promoRef = std::nullopt,
                     const std::string& promoAction = "click") override;
    void trackCancelAndClose() override;

private:
    void centreContent();

    std::shared_ptr<AbstractVipInterstitial> _content;
    int _type = 0;
};

}  // namespace qx
