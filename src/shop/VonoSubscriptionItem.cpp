/*
 * Binds the subscription's three own members to their stored field names, on top of the shop
 * item's table; the joined table is built once, on first use.
 */
#include "shop/VonoSubscriptionItem.h"

namespace qx {

const ModelFields& VonoSubscriptionItem::fields() const {
    static const ModelFields table = ModelFields::extending(VonoShopItem::fields())
                                         .add("_billingPeriod", &VonoSubscriptionItem::_billingPeriod)
                                         .add("_quantity", &VonoSubscriptionItem::_quantity)
                                         .add("_isSubscription", &VonoSubscriptionItem::_isSubscription);
    return table;
}

}  // namespace qx
