#pragma once

#include <optional>
#include <string>

#include "core/value/Value.h"

namespace qx {

// The header of an "economicTransaction" record: what happened, where and why. Unset fields go
// out as null.
class ExchangeTransaction {
public:
    // The transaction's name, as the reporting feature calls it.
    std::optional<std::string> name;
    // Its kind (a purchase with coins, a grant, a reward, the use of a power-up…).
    std::optional<std::string> type;
    // The page or place where it happened (as a rule a PageNameTrack text).
    std::optional<std::string> location;
    // What led to it.
    std::optional<std::string> source;

    // The wire form: an object with the keys name, type, location and source, every key present.
    Value toObject() const;
};

}  // namespace qx
