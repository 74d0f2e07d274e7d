#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "shop/VonoShopItem.h"

namespace qx {

// A shop offer that is a subscription, such as a VIP offer: its billing period and length.
class VonoSubscriptionItem final : public VonoShopItem {
public:
    // The kind of VIP offers.
    static constexpr std::string_view TYPE_VIP_OFFER = "vipOffer";

    using VonoShopItem::VonoShopItem;

    const std::string& billingPeriod() const { return _billingPeriod; }
    // The length of the offer: the VIP offers are ordered by it, shortest first.
    double quantity() const { return _quantity; }
    // Whether it renews as a subscription.
    bool isSubscription() const { return _isSubscription; }

    // The shop item's fields and "_billingPeriod", "_quantity", "_isSubscription".
    const ModelFields& fields() const override;

private:
    std::string _billingPeriod;
    double _quantity = 0;
    bool _isSubscription = false;
};

using VonoSubscriptionItemPtr = std::shared_ptr<VonoSubscriptionItem>;

}  // namespace qx
