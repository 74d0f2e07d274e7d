#pragma once

#include "shop/currency/BaseFinalPurchaseSalePopup.h"

namespace qx {

// The last purchase of a coin pack at its sale price (store prices).
class CoinFinalPurchaseSalePopup final : public StorePackFinalPurchaseSalePopup {
public:
    using StorePackFinalPurchaseSalePopup::StorePackFinalPurchaseSalePopup;

protected:
    std::string topGraphicFrame() const override;
    std::string getTitle(int amount) const override;
    std::string percentageOff() const override;
};

}  // namespace qx
