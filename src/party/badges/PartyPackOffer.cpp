/*
 * Fills an offer from a server object through a table of setters keyed by field name, then swaps
 * the server's price for the store's local one. One check does the price work; if prices are
 * missing it may start a single fetch and runs again afterwards. Callers that ask for a fetch
 * meanwhile share its future. The percentage saved stays 0 while the equivalent price is not a
 * number.
 */
#include "party/badges/PartyPackOffer.h"

#include <algorithm>
#include <functional>
#include <vector>
#include <map>
#include <string_view>

#include "core/log/Logger.h"
#include "core/util/TimeUtil.h"
#include "opponents/ICurrencyManager.h"

namespace qx {

namespace {

using Setter = std::function<bool(PartyPackOffer&, const Value&)>;

Setter partyPackOfferText(std::string PartyPackOffer::*field) {
    return [field](PartyPackOffer& offer, const Value& v) {
        if (!v.isText() && !v.isNumber()) return false;
        offer.*field = v.toText();
        return true;
    };
}

template <class T>
Setter number(T PartyPackOffer::*field) {
    return [field](PartyPackOffer& offer, const Value& v) {
        // NaN as the default marks a value that yields no number, so a real 0 is still stored.
        const double n = v.toNumber(std::nan(""));
        if (std::isnan(n)) return false;
        offer.*field = static_cast<T>(n);
        return true;
    };
}

const std::map<std::string, Setter, std::less<>>& setters() {
    static const std::map<std::string, Setter, std::less<>> table = {
        {"productId", partyPackOfferText(&PartyPackOffer::productId)},
        {"globalId", partyPackOfferText(&PartyPackOffer::globalId)},
        {"type", partyPackOfferText(&PartyPackOffer::type)},
        {"title", partyPackOfferText(&PartyPackOffer::title)},
        {"description", partyPackOfferText(&PartyPackOffer::description)},
        {"price", number(&PartyPackOffer::price)},
        {"equivalent",
         [](PartyPackOffer& offer, const Value& v) {
             // Null is accepted as "no equivalents"; checkPrices then leaves equivalentLocalPrice
             // as it is.
             if (!v.isObject() && !v.isNull()) return false;
             offer.equivalent = v;
             return true;
         }},
        {"equivalentLocalPrice", number(&PartyPackOffer::equivalentLocalPrice)},
        {"imageUrl", partyPackOfferText(&PartyPackOffer::imageUrl)},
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
        if (auto it = setters().find(key); it != setters().end() && !it->second(*this, value))
            Logger::warn("PartyPackOffer", "skipped " + key + ": a value of the wrong kind");
    return true;
}

bool PartyPackOffer::equals(const PartyPackOfferPtr& a, const PartyPackOfferPtr& b) {
    if (a == b) return true;
    if (!a || !b) return false;
    return a->productId == b->productId && a->offerExpiration == b->offerExpiration;
}

FuturePtr PartyPackOffer::updateLocalEquivalentPrice(bool fetchPrices) {
    if (_pricesFetched) return Future::completed();
    // A call with fetchPrices false does not join the pending fetch: it checks at once and can
    // fail at once.
    if (_pendingFetch && fetchPrices) return _pendingFetch;
    return checkPrices(fetchPrices);
}

FuturePtr PartyPackOffer::checkPrices(bool fetchPrices) {
    if (_pricesFetched) return Future::completed();
    ICurrencyManager* book = ICurrencyManager::installed();
    const auto localPrice = [book](const std::string& id) {
        return book ? book->getLocalPrice(Value::object({{"productId", Value(id)}})) : std::nan("");
    };
    std::vector<std::string> missing;
    if (const double local = localPrice(productId); std::isfinite(local))
        price = local;
    else
        missing.push_back(productId);
    double sum = 0;
    if (const ValueObject* items = equivalent.asObject()) {
        for (const auto& [id, count] : *items) {
            if (const double local = localPrice(id); std::isfinite(local))
                sum += local * count.toNumber(0);
            else
                missing.push_back(id);
        }
    }

    if (missing.empty()) {
        _pricesFetched = true;
        _pendingFetch.reset();
        shouldDisplayInterstitial = true;
        // Stored only when every price is in, since a partial sum would understate the saving. Two
        // items at 1.99 and one at 4.99 give 8.97.
        if (!equivalent.isNull()) equivalentLocalPrice = sum;
        return Future::completed();
    }
    if (!fetchPrices || !book) {
        _pendingFetch.reset();
        // A failed check also marks the screen as due, so missing store prices do not hold it
        // back.
        shouldDisplayInterstitial = true;
        return Future::failed(Value("[PartyPackOffer.updateLocalEquivalentPrice] Couldn't get prices for pack " + productId));
    }
    // The offer owns the pending future, so the callbacks hold it weakly.
    auto result = std::make_shared<TriggerFuture>();
    // Set before the fetch starts: if the fetch answered at once, the nested check would clear
    // this field first and a finished future would then be left in it.
    _pendingFetch = result;
    const std::weak_ptr<Object> weak = weak_from_this();
    // An offer not held by a shared_ptr has an expired weak pointer from the start; this flag
    // tells that case from an offer destroyed during the fetch. Such an offer must outlive the
    // fetch.
    const bool shared = !weak.expired();
    book->fetchProductPrices(missing, {})->onResult([this, weak, shared, result](const Either&) {
        const auto alive = weak.lock();
        if (shared && !alive) return;
        // The fetch's own outcome is ignored; what counts is whether the prices can be read now.
        // Passing false keeps this second check from starting another fetch.
        checkPrices(false)->onResult([this, weak, shared, result](const Either& outcome) {
            const auto stillAlive = weak.lock();
            if ((!shared || stillAlive) && outcome.isLeft() && _pendingFetch == result) _pendingFetch.reset();
            result->completeEither(outcome);
        });
    });
    return result;
}

int PartyPackOffer::getHoursLeft() const {
    // 5400 seconds left are 1.5 hours and give 2; 1700 seconds give 0 although the offer still
    // runs.
    const double hours = std::round((offerExpiration - TimeUtil::serverTime()) / 3600.0);
    return hours > 0 ? static_cast<int>(hours) : 0;
}

double PartyPackOffer::getHoursUnlimitedTickets() const {
    // 5000 seconds are about 5.56 quarter hours, rounded to 6, which gives 1.5 hours.
    return std::floor(unlimitedTicketsDuration / 3600.0 * 4 + 0.5) / 4;
}

int PartyPackOffer::getPercentageSaved() const {
    if (equivalentLocalPrice == 0) return 0;
    // A price of 4.99 against 9.99 gives 50; 12 against 10 gives -20, which the clamp raises to 0.
    const double saved = std::trunc((1 - price / equivalentLocalPrice) * 100);
    // An unknown equivalent price passes the zero test above and arrives here as NaN, which must
    // not reach the cast to int.
    if (std::isnan(saved)) return 0;
    return static_cast<int>(std::clamp(saved, 0.0, 100.0));
}

}  // namespace qx
