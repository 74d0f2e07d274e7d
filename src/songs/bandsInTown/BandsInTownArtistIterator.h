#pragma once

#include <memory>

#include "songs/bandsInTown/BandsInTownArtist.h"

namespace qx {

// Walks the artists of a concert; the pointer starts before the first one, so the first next()
// gives the first artist.
class BandsInTownArtistIterator : public BandsInTownAbstractData {
public:
    using BandsInTownAbstractData::BandsInTownAbstractData;

    int count() const { return data().isList() ? static_cast<int>(data().size()) : 0; }
    // The artist at pos; null outside the list.
    std::shared_ptr<BandsInTownArtist> getAt(int pos) const;
    std::shared_ptr<BandsInTownArtist> first();
    std::shared_ptr<BandsInTownArtist> last();
    std::shared_ptr<BandsInTownArtist> next();

private:
    int _pointer = -1;
};

}  // namespace qx
