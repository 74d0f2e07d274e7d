#pragma once

#include <memory>
#include <string>

#include "core/async/Future.h"
#include "platform/Signal.h"

namespace qx {

class TextField;

// The texts of the VIP purchase buttons (the free month, or the monthly price) and the purchase
// of the monthly VIP subscription. Static only.
class VipPurchaseUtil {
public:
    // Shown when the shop knows no monthly VIP item.
    static constexpr const char* FALLBACK_PRICE = "$4.99";
    VipPurchaseUtil() = delete;

    // Fills a purchase button and the notes under it: the trial offer when the free trial is
    // available, else the monthly price. Fields that wait for the price are filled when it
    // arrives, and only while they exist.
    static void displayPurchaseButton(const std::shared_ptr<TextField>& buttonText,
                                      const std::shared_ptr<TextField>& subText = nullptr,
                                      const std::shared_ptr<TextField>& limitedTimeText = nullptr,
                                      const std::shared_ptr<TextField>& priceText = nullptr);
    // The display price of the monthly item with or without trial; FALLBACK_PRICE without one;
    // fails only when the items cannot be fetched.
    static FuturePtr getVipPrice(bool isTrial);
    // Buys the monthly subscription (with the trial when it is available now): on success the
    // purchase sound, vipPurchased and the you-are-VIP popup, and the future completes when that
    // popup closes; fails at once, with none of these, when the item cannot be had or the
    // purchase fails (ShopController::NO_VIP_ITEM without an item, nothing bought).
    static FuturePtr purchaseVip(const std::string& pageName, const std::string& source);

    // Whether the signed-in player may still take the free trial (true without a VIP record).
    static bool isFreeVipTrialAvailable();
    // Whether the signed-in player is a VIP member now.
    static bool isCurrentUserVip();

    // Per successful purchase: the trial flag at its start, the item's id, quantity and price.
    static Signal<bool, std::string, double, double>& vipPurchased();
    // Drops the listeners (tests).
    static void resetInstance();
};

}  // namespace qx
