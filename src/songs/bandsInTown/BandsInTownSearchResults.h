#pragma once

#include <memory>

#include "core/value/Value.h"
#include "songs/bandsInTown/BandsInTownEventData.h"

namespace qx {

// The concerts found for one artist: made from one concert object it holds that concert, made
// from null it is empty.
class BandsInTownSearchResults {
public:
    BandsInTownSearchResults() = default;
    explicit BandsInTownSearchResults(Value concert) : _concert(std::move(concert)) {}

    int count() const { return _concert.isNull() ? 0 : 1; }
    // The concert at pos; null outside 0 <= pos < count.
    std::shared_ptr<BandsInTownEventData> getResultAt(int pos) const {
        return pos >= 0 && pos < count() ? std::make_shared<BandsInTownEventData>(_concert) : nullptr;
    }

private:
    Value _concert;
};

}  // namespace qx
