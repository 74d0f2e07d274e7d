/*
 * Resolves a category's label at each call, so it follows the language, and lists the stored
 * fields on top of the base model's.
 */
#include "shop/MusicShopCategory.h"

namespace qx {

std::optional<std::string> MusicShopCategory::label() const {
    const Value text = getLocalizedProperty(_label);
    if (text.isNull()) return std::nullopt;
    return text.toText();
}

const ModelFields& MusicShopCategory::fields() const {
    // Built on the first call and shared, as it holds member pointers, not values.
    static const ModelFields table = ModelFields::extending(LocalizedModel::fields())
                                         .add("_color", &MusicShopCategory::_color)
                                         .add("_label", &MusicShopCategory::_label)
                                         .add("_children", &MusicShopCategory::_children);
    return table;
}

}  // namespace qx
