#pragma once

#include <string>

namespace qx {

// A song as the logs read it (the quiz engine's Song implements it through the game).
class ITrackedSong {
public:
    virtual ~ITrackedSong() = default;

    // Song.getId(), getArtist(), getTitle() and albumASIN.
    virtual std::string getId() const = 0;
    virtual std::string getArtist() const = 0;
    virtual std::string getTitle() const = 0;
    virtual std::string albumASIN() const = 0;
};

}  // namespace qx
