#pragma once

#include <memory>
#include <string>

#include "platform/Signal.h"
#include "songs/youtube/YoutubeVideoData.h"

namespace qx {

// A way of finding a song's music video: given the artist and the track, start() searches and
// signals "complete" or "FAILED"; getNextVideo() then walks the matches.
class IMusicVideoSearch {
public:
    static constexpr const char* COMPLETE = "complete";
    static constexpr const char* FAILED = "FAILED";

    virtual ~IMusicVideoSearch() = default;

    virtual void setArtist(const std::string& artist) = 0;
    virtual void setTrack(const std::string& track) = 0;
    virtual void start() = 0;
    // The next match (the first on the first call); null when there is none.
    virtual std::shared_ptr<YoutubeVideoData> getNextVideo() = 0;

    Signal<> complete;
    Signal<> failed;
};

}  // namespace qx
