/*
 * Steps through a concert's artists by position, building a new record for each request and giving
 * null outside the list.
 */
#include "songs/bandsInTown/BandsInTownArtistIterator.h"

namespace qx {

std::shared_ptr<BandsInTownArtist> BandsInTownArtistIterator::getAt(int pos) const {
    if (pos < 0 || pos >= count()) return nullptr;
    return std::make_shared<BandsInTownArtist>(data().at(static_cast<std::size_t>(pos)));
}

std::shared_ptr<BandsInTownArtist> BandsInTownArtistIterator::first() {
    _pointer = 0;
    return getAt(_pointer);
}

std::shared_ptr<BandsInTownArtist> BandsInTownArtistIterator::last() {
    // On an empty list this is -1, for which getAt gives null.
    _pointer = count() - 1;
    return getAt(_pointer);
}

std::shared_ptr<BandsInTownArtist> BandsInTownArtistIterator::next() { return getAt(++_pointer); }

}  // namespace qx
