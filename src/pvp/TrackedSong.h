#pragma once

#include <memory>
#include <string>

#include "quiz/Song.h"
#include "tracking/ITrackedSong.h"

namespace qx {

// A question's right song as the tracking facade reads it.
class TrackedSong final : public ITrackedSong {
public:
    explicit TrackedSong(SongPtr song) : _song(std::move(song)) {}
    std::string getId() const override { return _song->getId().value_or(""); }
    std::string getArtist() const override { return _song->getArtist(); }
    std::string getTitle() const override { return _song->getTitle(); }
    std::string albumASIN() const override { return _song->albumASIN(); }

private:
    SongPtr _song;
};

}  // namespace qx
