/*
 * Gives named access to one artist record; each getter reads the kept object through field(), so
 * an absent or null member comes back as an empty string.
 */
#pragma once

#include "songs/bandsInTown/BandsInTownAbstractData.h"

namespace qx {

// One artist of a concert.
class BandsInTownArtist : public BandsInTownAbstractData {
public:
    using BandsInTownAbstractData::BandsInTownAbstractData;

    std::string name() const { return field("name"); }
    std::string imageURL() const { return field("image_url"); }
    std::string thumbURL() const { return field("thumb_url"); }
    std::string mbid() const { return field("mbid"); }
    std::string facebookTourDatesURL() const { return field("facebook_tour_dates_url"); }
};

}  // namespace qx
