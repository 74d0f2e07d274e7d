#pragma once

#include <memory>
#include <string>
#include <vector>

#include "songs/youtube/YoutubeVideoData.h"

namespace qx {

// The matches of a search in the order they were added, at most one per video id.
class YouTubeMatchList {
public:
    // Adds the video unless one with its id is there already; whether it was added.
    bool add(const std::shared_ptr<YoutubeVideoData>& video) {
        if (!video) return false;
        for (const auto& match : _matches)
            if (match->videoId() == video->videoId()) return false;
        _matches.push_back(video);
        return true;
    }
    int length() const { return static_cast<int>(_matches.size()); }
    // Match i; null outside the list.
    std::shared_ptr<YoutubeVideoData> getAt(int i) const {
        return i >= 0 && i < length() ? _matches[static_cast<std::size_t>(i)] : nullptr;
    }

private:
    std::vector<std::shared_ptr<YoutubeVideoData>> _matches;
};

}  // namespace qx
