#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"
#include "shop/currency/CoinShopPopUp.h"
#include "shop/currency/PowerUpShopPopUp.h"
#include "shop/currency/PromoCoinShopPopUp.h"
#include "shop/currency/ShopPopupController.h"
#include "shop/currency/ShopTabsFixture.h"
#include "shop/currency/TicketShopPopUp.h"

namespace qx::test {

// The four shop popups built by the real popup controller of a real screen manager, over the
// shop controller against the loopback server and the store fake; 500 coins, 7 power-ups and 4
// tickets.
class ShopPopupsFixture : public ShopTabsFixture {
protected:
    static constexpr const char* CONFIRM = "api/v3/shop/purchase/confirm";
    static constexpr const char* POWERUP_PURCHASE = "api/v3/shop/powerups/purchase";
    static constexpr const char* PLAYLIST_PURCHASE = "api/v3/playlist/purchase";
    static constexpr const char* OFFER_PING = "api/v3/shop/cash/offer-ping";

    ShopPopupsFixture() {
        // The screen manager made its popup controller with the fixture's stand-in: again, with
        // the real one registered.
        manager.reset();
        manager = std::make_unique<ScreenManager>(stage);
    }

    ShopPopupController& popups() { return *dynamic_cast<ShopPopupController*>(manager->shopPopupController()); }
    template <class T>
    std::shared_ptr<T> currentPopup() const {
        return std::dynamic_pointer_cast<T>(manager->getCurrentPopUp());
    }
    static Value powerupPack(int amount, int price, int oldPrice = 0) {
        Value pack = Value::object({{"productId", "powerup" + std::to_string(amount)}, {"amount", amount}, {"price", price}});
        if (oldPrice != 0) pack.set("oldPrice", oldPrice);
        return pack;
    }
    static Value ticketPack(int amount, double price) {
        return Value::object({{"productId", "t" + std::to_string(amount)}, {"amount", amount}, {"price", price}});
    }
    // The description clip of row i of a popup's list.
    static std::shared_ptr<DisplayObjectContainer> rowOf(const BaseShopPopup& popup, int i) {
        auto content = popup.scrollableContent();
        auto container = content ? std::dynamic_pointer_cast<DisplayObjectContainer>(
                                       content->getChildByName("item" + std::to_string(i)))
                                 : nullptr;
        return container && container->numChildren() > 0
                   ? std::dynamic_pointer_cast<DisplayObjectContainer>(container->getChildAt(0))
                   : nullptr;
    }
    // A row's visible texts: "amount" and, when shown, " | " and "text".
    static std::string rowText(const BaseShopPopup& popup, int i) {
        auto row = rowOf(popup, i);
        if (!row) return "<no row>";
        auto text = row->getDescendantAs<TextField>("text");
        return textAt(row, "amount") + (text && text->visible() ? " | " + text->text() : "");
    }
    static std::string errorOf(const FuturePtr& future) {
        std::string out = "<none>";
        future->onError([&out](const Value& error) { out = error.toText(); });
        return out;
    }
    // Moves the virtual clock on in steps of 50 ms, so that animations started on the way run.
    void run(int ms) {
        for (int t = 0; t < ms; t += 50) loop().advance(50);
    }
    void tapOverlay() { tap(manager->getOverlay()); }
    FakeInAppPurchaseBridge& store() { return *fakes.inAppPurchase; }
    std::size_t requestsTo(const std::string& path) const {
        const auto all = paths();
        return static_cast<std::size_t>(std::count(all.begin(), all.end(), path));
    }
    // Processes events until path got n requests in all and the replies were read.
    bool untilPath(const std::string& path, std::size_t n = 1) {
        const bool got = LoopbackHttpServer::processEventsUntil([&] { return requestsTo(path) >= n; });
        settle();
        return got;
    }
    static Value valueOf(const FuturePtr& future) {
        return future->isSuccess() ? future->result()->getRight() : Value("<not a success>");
    }
};

}  // namespace qx::test
