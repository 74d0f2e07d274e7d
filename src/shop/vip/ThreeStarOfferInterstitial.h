#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/async/Future.h"
#include "shop/VonoSubscriptionItem.h"
#include "platform/display/BitmapData.h"
#include "platform/display/MovieClip.h"
#include "server/IInterstitialController.h"
#include "ui/navigation/InterstitialScreen.h"

namespace qx {

// The one-time half-price week of VIP offered after a game that brought the playlist to three
// stars: the page builds itself in steps (its clip's events), shows the playlist and the regular
// price beside the offer price, buys the discounted subscription item, and marks the offer seen
// whenever it leaves the display.
class ThreeStarOfferInterstitial : public InterstitialScreen {
public:
    static constexpr const char* CLIP = "InterstitialThreeStarOffer";
    static constexpr const char* ONE_TIME_OFFER = "3stars";
    static constexpr const char* NO_ITEM_ERROR = "Couldn't find discounted VIP item";
    // The prices without the discounted item.
    static constexpr double FALLBACK_PRICE = 0.99;
    static constexpr double FALLBACK_REGULAR_PRICE = 1.99;
    // The playlist picture's side and place in its holder, in design units.
    static constexpr double PICTURE_SIZE = 120;
    static constexpr double PICTURE_OFFSET = 10;
    // The experience points of the stars shown: those of level 3.
    static constexpr int THREE_STARS_XP = 100;

    explicit ThreeStarOfferInterstitial(Value interstitial = {});
    ~ThreeStarOfferInterstitial() override;

    // The record's parameter naming the discounted item: "productId" + "Apple" + "Free".
    static std::string productIdKey();
    // The offer price and the regular price shown, with the item's price or without one.
    static double offerPrice(const std::optional<double>& itemPrice);
    static double regularPrice(const std::optional<double>& itemPrice);

    const MovieClipPtr& content() const { return _content; }
    const std::optional<std::string>& productId() const { return _productId; }
    const VonoSubscriptionItemPtr& discountedItem() const { return _vonoSubscriptionItem; }

protected:
    void onAddedToStage() override;
    void onOrientationChanged() override;
    void removedFromStage() override;

private:
    void onPurchasesItemsGot();
    void showPlaylistImage();
    void onPlaylistPictureLoaded(const BitmapDataPtr& picture);
    void onTitleCreated();
    void onBigBoxCreated();
    void onFiftyPercentCreated();
    void onButtonCreated();
    void onBuy();
    FuturePtr getDiscountedVIPOffer();
    void onWhatsVipClick();
    void centreContent();
    std::string priceText(double price) const;
    std::optional<double> itemPrice() const;

    MovieClipPtr _content;
    std::optional<IInterstitialController::PlaylistInfo> playlist;
    std::optional<std::string> _productId;
    VonoSubscriptionItemPtr _vonoSubscriptionItem;
    bool _buying = false;
};

}  // namespace qx
