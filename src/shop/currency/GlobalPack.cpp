/*
 * Turns a server object into a bundle and prices it from the installed currency manager. The outer
 * object and its "items" pass through the same reader, so a key present in both ends with the
 * value from "items". Pricing takes one pass when every price is known, else a fetch and a second
 * pass.
 */
#include "shop/currency/GlobalPack.h"

#include <cmath>
#include <vector>

#include "core/async/TriggerFuture.h"
#include "opponents/ICurrencyManager.h"

namespace qx {

namespace {

// Cuts toward zero, so 2.9 gives 2. NaN and infinity give the fallback, as casting them to an
// integer is undefined.
std::int32_t wholeNumber(const Value& v, std::int32_t fallback) {
    const double n = v.toNumber(NAN);
    return std::isfinite(n) ? static_cast<std::int32_t>(std::trunc(n)) : fallback;
}

std::optional<double> localPrice(ICurrencyManager* book, const std::string& productId) {
    if (!book) return std::nullopt;
    const double price = book->getLocalPrice(Value::object({{"productId", productId}}));
    if (!std::isfinite(price)) return std::nullopt;
    return price;
}

}  // namespace

GlobalPack::GlobalPack(const Value& offer) : _source(offer) {
    read(offer);
    read(offer.get("items"));
}

void GlobalPack::read(const Value& o) {
    // A bundle without an "items" object keeps what the outer read gave it.
    if (!o.isObject()) return;
    auto text = [&](const char* key, std::string& field) {
        if (o.has(key)) field = o.get(key).toText();
    };
    text("productId", productId);
    text("globalId", globalId);
    text("type", type);
    text("title", title);
    text("description", description);
    text("imageUrl", imageUrl);
    if (o.has("price")) price = o.get("price").toNumber(price);
    if (o.has("offerExpiration")) offerExpiration = o.get("offerExpiration").toNumber(offerExpiration);
    if (o.has("powerUps")) powerUps = wholeNumber(o.get("powerUps"), powerUps);
    if (o.has("tickets")) tickets = wholeNumber(o.get("tickets"), tickets);
    if (o.has("coins")) coins = wholeNumber(o.get("coins"), coins);
    if (o.has("equivalent") && o.get("equivalent").isObject()) {
        // A later map replaces the earlier one whole; the two are not merged.
        equivalent.clear();
        hasEquivalent = true;
        const Value map = o.get("equivalent");
        for (const std::string& id : map.keys()) equivalent[id] = map.get(id).toNumber(0);
    }
}

FuturePtr GlobalPack::updateLocalEquivalentPrice(bool fetchPrices) {
    ICurrencyManager* book = ICurrencyManager::installed();
    std::vector<std::string> missing;
    if (const auto own = localPrice(book, productId))
        price = *own;
    else
        missing.push_back(productId);
    // Three of a product at 1.99 and one at 4.99 make 10.96.
    double sum = 0;
    for (const auto& [id, count] : equivalent) {
        if (const auto local = localPrice(book, id))
            sum += *local * count;
        else
            missing.push_back(id);
    }
    if (!missing.empty()) {
        // The second pass comes with fetchPrices false and so ends here if a price is still
        // unknown, instead of fetching again.
        if (!fetchPrices || !book)
            return Future::failed(Value("No local price for the global pack " + productId));
        // The pack may be dropped while the store answers.
        const std::weak_ptr<GlobalPack> weakSelf = weak_from_this();
        return book->fetchProductPrices(missing, {})->chain([weakSelf]() -> FuturePtr {
            if (const auto self = weakSelf.lock()) return self->updateLocalEquivalentPrice(false);
            return Future::failed(Value("The global pack was dropped"));
        });
    }
    if (hasEquivalent) equivalentLocalPrice = sum;
    return Future::completed();
}

}  // namespace qx
