#pragma once

#include <cmath>
#include <string>
#include <vector>

#include "core/value/Json.h"
#include "opponents/ICurrencyManager.h"

namespace qx::test {

// A price book that prices every product at its own "price" (NaN without one), in the
// currency the test sets, and records the replies it is told of (as JSON texts at the moment
// they arrive). Installed while it lives.
class FakeCurrencyManager : public ICurrencyManager {
public:
    FakeCurrencyManager() { ICurrencyManager::install(this); }
    ~FakeCurrencyManager() override;
    FakeCurrencyManager(const FakeCurrencyManager&) = delete;
    FakeCurrencyManager& operator=(const FakeCurrencyManager&) = delete;

    std::string currency = "USD";
    std::vector<std::string> setups;

    std::string localCurrency() const override { return currency; }
    std::string currencySymbol() override { return "$"; }
    double getLocalPrice(const Value& product) override {
        const Value& price = product.get("price");
        return price.isNull() ? std::nan("") : price.toNumber(std::nan(""));
    }
    std::string getPriceForDisplay(const Value& product) override { return "$" + product.get("price").toText(); }
    std::string getOriginalPriceFromSaleForDisplay(const Value& product) override {
        return "$" + product.get("basePrice").toText();
    }
    std::string formatPriceForDisplay(double price) override { return "$" + std::to_string(price); }
    FuturePtr setupCurrency(const Value& offers) override {
        setups.push_back(Json::stringify(offers));
        return Future::completed(offers);
    }
    FuturePtr fetchProductPrices(const std::vector<std::string>&, const std::vector<std::string>&) override {
        return Future::completed();
    }
};

}  // namespace qx::test
