#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "interstitials/Interstitial.h"
#include "platform/Lifetime.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Sprite.h"
#include "shop/vip/FeatureVO.h"
#include "shop/vip/IVipInterstitial.h"

namespace qx {

// The base of the generic VIP interstitial's layouts: the layout's editor clip (made and added
// by the subclass), its title and perk lines, its promotion tracking and the way to the VIP tab.
class AbstractVipInterstitial : public Sprite, public IVipInterstitial {
public:
    explicit AbstractVipInterstitial(InterstitialPtr interstitial);
    ~AbstractVipInterstitial() override;

    void trackAction(const std::optional<std::string>& promoRef = std::nullopt,
                     const std::string& promoAction = "click") override;

    const MovieClipPtr& content() const { return _content; }
    const std::vector<FeatureVO>& features() const { return _features; }

protected:
    // The title field title.textfield: the key's translation, fitted and centred.
    void setTitle(const std::string& key);
    // The perk lines feature0, feature1, ...: each perk's translation, fitted, not centred.
    void showFeatures();
    // Cancels the game, drops the history above home and opens the VIP tab from trackingId.
    void abandonQuizAndGoToVipShop();
    // The button's texts through the purchase button's rules.
    void showPurchaseTexts();

    MovieClipPtr _content;
    std::string _titleKey;
    std::vector<FeatureVO> _features;
    InterstitialPtr _interstitial;
    Lifetime _life;
};

}  // namespace qx
