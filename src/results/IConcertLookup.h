#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/Signal.h"

namespace qx {

// What the result screen asks of a concert lookup, made by class name (CLASS_NAME).
class IConcertLookup {
public:
    static constexpr const char* CLASS_NAME = "BandsInTownInterface";

    virtual ~IConcertLookup() = default;
    // Starts one lookup for all the artists.
    virtual void findEvent(const std::vector<std::string>& artists) = 0;

    // "callOver": once per artist of a finished lookup, in the lookup's order, with the number of
    // concerts found; none when the reply held no results for the artist.
    Signal<const std::string&, std::optional<int>> callOver;
};

}  // namespace qx
