#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/Lifetime.h"
#include "platform/Signal.h"
#include "songs/youtube/IMusicVideoSearch.h"

namespace qx {

// Runs one music video search of an exchangeable kind and says when it is done.
class YoutubeMusicSearchManager {
public:
    static constexpr const char* ON_SEARCH_DONE = "onSearchDoneEvent";
    using SearchFactory = std::function<std::unique_ptr<IMusicVideoSearch>()>;

    YoutubeMusicSearchManager() = default;
    ~YoutubeMusicSearchManager() { _searchListeners.end(); }
    YoutubeMusicSearchManager(const YoutubeMusicSearchManager&) = delete;
    YoutubeMusicSearchManager& operator=(const YoutubeMusicSearchManager&) = delete;

    // A new search of the kind (a MusicVideoSearch without one) for the artist and the track.
    void search(const std::string& artist, const std::string& track, SearchFactory searchType = nullptr);
    // The search's next match; null without one.
    std::shared_ptr<YoutubeVideoData> getNextVideo();

    // "onSearchDoneEvent": the search completed or failed.
    Signal<> onSearchDone;

private:
    void onSearchOver();

    std::unique_ptr<IMusicVideoSearch> _search;
    Lifetime _searchListeners;
};

}  // namespace qx
