#pragma once

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "core/async/TriggerFuture.h"
#include "core/value/Json.h"
#include "opponents/ICurrencyManager.h"
#include "shop/VonoShopItem.h"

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
        if (const auto it = localPrices.find(product.get("productId").toText()); it != localPrices.end())
            return it->second;
        const Value& price = product.get("price");
        return price.isNull() ? std::nan("") : price.toNumber(std::nan(""));
    }
    // The store's text of the product when the test gave one, else a shop item's price, or an
    // offer object's.
    std::string getPriceForDisplay(const Value& product) override {
        if (const auto it = priceTexts.find(product.get("productId").toText()); it != priceTexts.end()) return it->second;
        if (auto item = product.as<VonoShopItem>()) return "$" + Value(item->price()).toText();
        return "$" + product.get("price").toText();
    }
    std::string getOriginalPriceFromSaleForDisplay(const Value& product) override {
        return "$" + product.get("basePrice").toText();
    }
    std::string formatPriceForDisplay(double price) override { return "$" + std::to_string(price); }
    FuturePtr setupCurrency(const Value& offers) override {
        setups.push_back(Json::stringify(offers));
        return Future::completed(offers);
    }
    // Store prices by product id, ahead of a product's own "price"; a fetch adds
    // pricesAfterFetch to them when it ends (at once, or when the test settles a held one).
    std::map<std::string, double> localPrices;
    // The store's display texts by product id.
    std::map<std::string, std::string> priceTexts;
    std::map<std::string, double> pricesAfterFetch;
    std::vector<std::vector<std::string>> fetches;
    bool holdFetches = false;
    std::vector<TriggerFuturePtr> heldFetches;
    FuturePtr fetchProductPrices(const std::vector<std::string>& productIds, const std::vector<std::string>&) override {
        fetches.push_back(productIds);
        if (!holdFetches) {
            localPrices.insert(pricesAfterFetch.begin(), pricesAfterFetch.end());
            return Future::completed();
        }
        auto fetch = std::make_shared<TriggerFuture>();
        heldFetches.push_back(fetch);
        return fetch->mapResult([this](const Either& result) {
            localPrices.insert(pricesAfterFetch.begin(), pricesAfterFetch.end());
            return result;
        });
    }
};

}  // namespace qx::test
