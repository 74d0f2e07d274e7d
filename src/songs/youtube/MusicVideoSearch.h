#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/Lifetime.h"
#include "songs/youtube/IMusicVideoSearch.h"
#include "songs/youtube/YouTubeMatchList.h"
#include "songs/youtube/YouTubeVideoSearchAPICall.h"

namespace qx {

// The video search by artist and title: the service's first results in its relevance order,
// each video once.
class MusicVideoSearch final : public IMusicVideoSearch {
public:
    static constexpr int MAX_RESULTS = 10;

    // The artist and the title, each encoded as a URI component with blanks as "+", joined by "+".
    static std::string searchTerms(const std::string& artist, const std::string& track);
    // The region code of a locale name ("en-US" -> "US"); empty without one.
    static std::string regionOf(const std::string& localeName);

    MusicVideoSearch() = default;
    ~MusicVideoSearch() override { _life.end(); }

    void setArtist(const std::string& artist) override { _artist = artist; }
    void setTrack(const std::string& track) override { _track = track; }
    void start() override;
    std::shared_ptr<YoutubeVideoData> getNextVideo() override;

    const std::unique_ptr<YouTubeVideoSearchAPICall>& call() const { return _call; }
    const std::unique_ptr<YouTubeMatchList>& matches() const { return _matches; }

private:
    void onCallFinished();
    void onCallFailed();

    std::string _artist;
    std::string _track;
    std::unique_ptr<YouTubeVideoSearchAPICall> _call;
    std::unique_ptr<YouTubeMatchList> _matches;
    int _index = -1;
    Lifetime _callListeners;
    Lifetime _life;
};

}  // namespace qx
