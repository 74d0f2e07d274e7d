#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "core/async/Future.h"
#include "core/value/Value.h"

namespace qx {

// A bundle: a time-limited store product of a fixed number of power-ups, tickets and coins,
// read from the server's "globalPack" object (its own keys, then those of its "items").
class GlobalPack : public std::enable_shared_from_this<GlobalPack> {
public:
    explicit GlobalPack(const Value& offer);
    // Made shared: a price fetch in flight must not outlive it.
    static std::shared_ptr<GlobalPack> create(const Value& offer) { return std::make_shared<GlobalPack>(offer); }

    // Fills price and equivalentLocalPrice from the price book; with fetchPrices, the missing
    // prices are fetched once and the sums made again. Fails naming productId when a price
    // stays unknown.
    FuturePtr updateLocalEquivalentPrice(bool fetchPrices = true);

    std::string productId;
    std::string globalId;
    std::string type;
    std::string title;
    std::string description;
    double price = 0;
    // Store product id -> count: what the bundle is worth.
    std::map<std::string, double> equivalent;
    bool hasEquivalent = false;
    std::optional<double> equivalentLocalPrice;
    std::string imageUrl;
    std::int32_t powerUps = 0;
    std::int32_t tickets = 0;
    std::int32_t coins = 0;
    // Seconds since the epoch, server clock.
    double offerExpiration = 0;

    // The server's object it was read from.
    const Value& source() const { return _source; }

private:
    void read(const Value& object);

    Value _source;
};

using GlobalPackPtr = std::shared_ptr<GlobalPack>;

}  // namespace qx
