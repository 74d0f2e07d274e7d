#pragma once

#include "songs/bandsInTown/BandsInTownAbstractData.h"

namespace qx {

// Where a concert takes place; every field a text, "" when missing.
class BandsInTownVenue : public BandsInTownAbstractData {
public:
    using BandsInTownAbstractData::BandsInTownAbstractData;

    std::string name() const { return field("name"); }
    std::string city() const { return field("city"); }
    std::string region() const { return field("region"); }
    std::string country() const { return field("country"); }
    std::string latitude() const { return field("latitude"); }
    std::string longitude() const { return field("longitude"); }
};

}  // namespace qx
