/*
 * Lists the shop item's own fields by name on top of those of the base model, in a table built
 * once and shared by all items.
 */
#include "shop/VonoShopItem.h"

namespace qx {

const ModelFields& VonoShopItem::fields() const {
    // ShopService passes these names to changeProperty, so renaming an entry here means changing
    // its key table too.
    static const ModelFields table = ModelFields::extending(VonoModel::fields())
                                         .add("_store", &VonoShopItem::_store)
                                         .add("_storeID", &VonoShopItem::_storeID)
                                         .add("_title", &VonoShopItem::_title)
                                         .add("_description", &VonoShopItem::_description)
                                         .add("_type", &VonoShopItem::_type)
                                         .add("_price", &VonoShopItem::_price)
                                         .add("_previewUrl", &VonoShopItem::_previewUrl)
                                         .add("_owned", &VonoShopItem::_owned);
    return table;
}

}  // namespace qx
