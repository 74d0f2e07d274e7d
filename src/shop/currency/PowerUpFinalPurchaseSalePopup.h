#pragma once

#include "shop/currency/BaseFinalPurchaseSalePopup.h"

namespace qx {

// The last purchase of a power-up pack at its sale price (prices in coins).
class PowerUpFinalPurchaseSalePopup final : public BaseFinalPurchaseSalePopup {
public:
    using BaseFinalPurchaseSalePopup::BaseFinalPurchaseSalePopup;

protected:
    void configureHeader() override;
    std::string oldPrice() const override;
    std::string newPrice() const override;
    std::string topGraphicFrame() const override;
    std::string getTitle(int amount) const override;
    std::string percentageOff() const override;
};

}  // namespace qx
