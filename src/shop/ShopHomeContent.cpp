/*
 * Extends the localized model's field table with one entry, "sections", built once.
 */
#include "shop/ShopHomeContent.h"

namespace qx {

const ModelFields& ShopHomeContent::fields() const {
    static const ModelFields table = ModelFields::extending(LocalizedModel::fields()).add("sections", &ShopHomeContent::sections);
    return table;
}

}  // namespace qx
