#include "party/badges/PartyPackOffer.h"

#include <functional>
#include <map>
#include <string_view>

namespace qx {

namespace {

using Setter = std::function<bool(PartyPackOffer&, const Value&)>;

Setter text(std::string PartyPackOffer::*field) {
    return [field](PartyPackOffer& offer, const Value& v) {
        if (!v.isText() && !v.isNumber()) return false;
        offer.*field = v.toText();
        return true;
    };
}

template <class T>
Setter number(T PartyPackOffer::*field) {
    return [field](PartyPackOffer& offer, const Value& v) {
        const double n = v.toNumber(std::nan(""));
        if (std::isnan(n)) return false;
        offer.*field = static_cast<T>(n);
        return true;
    };
}

const std::map<std::string, Setter, std::less<>>& setters() {
    static const std::map<std::string, Setter, std::less<>> table = {
        {"productId", text(&PartyPackOffer::productId)},
        {"globalId", text(&PartyPackOffer::globalId)},
        {"type", text(&PartyPackOffer::type)},
        {"title", text(&PartyPackOffer::title)},
        {"description", text(&PartyPackOffer::description)},
        {"price", number(&PartyPackOffer::price)},
        {"equivalent",
         [](PartyPackOffer& offer, const Value& v) {
             if (!v.isObject() && !v.isNull()) return false;
             offer.equivalent = v;
             return true;
         }},
        {"equivalentLocalPrice", number(&PartyPackOffer::equivalentLocalPrice)},
        {"imageUrl", text(&PartyPackOffer::imageUrl)},
        {"powerUps", number(&PartyPackOffer::powerUps)},
        {"tickets", number(&PartyPackOffer::tickets)},
        {"unlimitedTicketsDuration", number(&PartyPackOffer::unlimitedTicketsDuration)},
        {"offerExpiration", number(&PartyPackOffer::offerExpiration)},
        {"shouldDisplayInterstitial",
         [](PartyPackOffer& offer, const Value& v) {
             offer.shouldDisplayInterstitial = v.toBool();
             return true;
         }},
    };
    return table;
}

}  // namespace

bool PartyPackOffer::updateWithObject(const Value& data) {
    const ValueObject* entries = data.asObject();
    if (!entries) return false;
    for (const auto& [key, value] : *entries)
        if (auto it = setters().find(key); it != setters().end()) it->second(*this, value);
    return true;
}

bool PartyPackOffer::equals(const PartyPackOfferPtr& a, const PartyPackOfferPtr& b) {
    if (a == b) return true;
    if (!a || !b) return false;
    return a->productId == b->productId && a->offerExpiration == b->offerExpiration;
}

FuturePtr PartyPackOffer::updateLocalEquivalentPrice(bool) {
    if (_pricesFetched) return Future::completed();
    // No price book gives local store prices on this platform yet, so every price stays
    // missing and the check ends as a check with missing prices does.
    shouldDisplayInterstitial = true;
    return Future::failed(Value("[PartyPackOffer.updateLocalEquivalentPrice] Couldn't get prices for pack " + productId));
}

}  // namespace qx
