#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/async/TriggerFuture.h"
#include "core/value/Value.h"
#include "shop/currency/BaseShopPopup.h"

namespace qx {

class ShopPopupController;

// The promotional coin popup: one coin pack offered once to get one playlist. After the coin
// purchase it buys the playlist at the trial price; once the server accepted it the header
// counts up to the new balance, the opener's callback runs and the future completes. A refused
// playlist purchase shows the purchase error and fails the future; a tap on the overlay reports
// the refused offer.
class PromoCoinShopPopUp final : public BaseShopPopup {
public:
    static constexpr const char* VIEW = "PopUpPlaylistCoinOffer";
    // The badge's texts stay inside its ring.
    static constexpr double BADGE_TEXT_RADIUS = 45;
    static constexpr const char* TRACKING_NAME = "promo coin shop popup";
    static constexpr const char* PAGE_NAME = "promo coin shop popup";
    static constexpr const char* DISCOUNT_ERROR = "Probably lying about the percent discount in PromoCoinShopPopUp";
    static constexpr const char* PLAYLIST_PURCHASE_FAILED = "PLAYLIST_PURCHASE_FAILED";

    // shouldAnimateIn is ignored: the popup always slides in.
    PromoCoinShopPopUp(const FuturePtr& future, Value playlist, Value coinPack,
                       std::weak_ptr<ShopPopupController> controller, std::string source, bool shouldAnimateIn = true,
                       std::function<void()> purchaseCallback = nullptr);
    ~PromoCoinShopPopUp() override;

    // The frame the pack's product id chooses (its last digit, 1 to 7); 0 for none.
    static int frameFor(const std::string& productId);

    FuturePtr future() const { return _future; }
    const std::shared_ptr<DisplayObjectContainer>& view() const { return _view; }

protected:
    std::shared_ptr<DisplayObjectContainer> getView();
    void addedToStage() override;
    void trackCancelAndDismissPopup(Event* event = nullptr) override;
    bool dismissPopup() override;

private:
    void armButton();
    void onBuy();
    void onPlaylistReply(const Value& loadEvent);
    void gone();

    std::shared_ptr<TriggerFuture> _future;
    Value _purchase;
    Value _coinPack;
    std::weak_ptr<ShopPopupController> _controller;
    std::string _source;
    std::function<void()> _purchaseCallback;
    bool _gone = false;
};

}  // namespace qx
