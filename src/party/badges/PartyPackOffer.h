#pragma once

#include <cmath>
#include <memory>
#include <string>

#include "core/async/Future.h"
#include "core/async/TriggerFuture.h"
#include "core/value/Value.h"
#include "platform/Object.h"

namespace qx {

class PartyPackOffer;
using PartyPackOfferPtr = std::shared_ptr<PartyPackOffer>;

// The current party pack offer as the party replies announce it: the server's fields, filled by
// name, and the prices in the player's local currency once they are known.
class PartyPackOffer : public Object {
public:
    // The store product of the pack; also the identity of the offer.
    std::string productId;
    // The pack's layout ("party.pack.starter", ...).
    std::string globalId;
    std::string type;
    // The title of the offer screen, a translation key.
    std::string title;
    std::string description;
    // The server's price until the local store price is known, then that price.
    double price = 0;
    // The products the pack replaces: product id to how many.
    Value equivalent;
    // The local price of all `equivalent` products together; not a number until worked out.
    double equivalentLocalPrice = std::nan("");
    std::string imageUrl;
    int powerUps = 0;
    int tickets = 0;
    // Seconds of unlimited tickets the pack gives; 0 when none.
    double unlimitedTicketsDuration = 0;
    // The end of the offer, server seconds.
    double offerExpiration = 0;
    // The offer's screen is due after the next party round.
    bool shouldDisplayInterstitial = false;

    // Copies every key of the object that names a field (a value of the wrong kind is skipped);
    // false when data is not an object.
    bool updateWithObject(const Value& data);

    // Both absent or the same object, or both present with the same productId and
    // offerExpiration.
    static bool equals(const PartyPackOfferPtr& a, const PartyPackOfferPtr& b);

    // Succeeds once every local price is known and fails, after one fetch of the missing ones
    // when fetchPrices, with "[PartyPackOffer.updateLocalEquivalentPrice] Couldn't get prices for
    // pack " and the product id. The first check that ends sets shouldDisplayInterstitial.
    FuturePtr updateLocalEquivalentPrice(bool fetchPrices = true);
    // Whether every local price has been found.
    bool pricesFetched() const { return _pricesFetched; }

    // Whole hours until offerExpiration (server time), rounded, at least 0.
    int getHoursLeft() const;
    // unlimitedTicketsDuration in hours, rounded to the nearest quarter hour.
    double getHoursUnlimitedTickets() const;
    // The share saved against the equivalent products, 0 to 100; 0 when that price is 0 or
    // unknown.
    int getPercentageSaved() const;

private:
    // One check of the local prices (steps shared by the first run and the one after a fetch).
    FuturePtr checkPrices(bool fetchPrices);

    bool _pricesFetched = false;
    // The check waiting for a price fetch; shared by the calls made meanwhile.
    FuturePtr _pendingFetch;
};

}  // namespace qx
