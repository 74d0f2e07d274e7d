#pragma once

#include <limits>
#include <optional>
#include <string>

#include "core/value/Value.h"

namespace qx {

// One resource that an economic transaction moved in or out. Unset texts and an unset (NaN)
// amount go out as null.
class ExchangeFlow {
public:
    // The id of the item moved (a playlist id, or an id the facade composes).
    std::optional<std::string> skuId;
    // Its display name.
    std::optional<std::string> skuName;
    // The store of the item; nothing sets it.
    std::optional<std::string> skuStore;
    // The quantity of the resource; NaN while unset.
    double amount = std::numeric_limits<double>::quiet_NaN();
    // The kind of resource ("coins", "powerups", "tickets", "playlist"…).
    std::optional<std::string> resource;
    // Extra description (for playlists: their category names joined with commas).
    std::optional<std::string> skuMeta;

    // The wire form: an object with the keys skuId, skuName, skuStore, amount, resource and
    // skuMeta, every key present.
    Value toObject() const;
};

}  // namespace qx
