#include "shop/currency/ShopPopupController.h"

#include "core/value/ClassName.h"

QX_REGISTER_CLASS(ShopPopupController, "shop.currency");

namespace qx {

ShopPopupController::~ShopPopupController() = default;

}  // namespace qx
