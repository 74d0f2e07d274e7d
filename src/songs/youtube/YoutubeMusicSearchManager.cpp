/*
 * Runs one search at a time and reports its completion and its failure alike through onSearchDone.
 */
#include "songs/youtube/YoutubeMusicSearchManager.h"

#include "songs/youtube/MusicVideoSearch.h"

namespace qx {

void YoutubeMusicSearchManager::search(const std::string& artist, const std::string& track, SearchFactory searchType) {
    // Drops the listeners of an earlier search, so that its end is not taken for the new one's.
    _searchListeners.end();
    _search = searchType ? searchType() : std::make_unique<MusicVideoSearch>();
    // A factory may return null; then nothing starts and onSearchDone is not dispatched.
    if (!_search) return;
    _search->setArtist(artist);
    _search->setTrack(track);
    _search->complete.add([this] { onSearchOver(); }, _searchListeners);
    _search->failed.add([this] { onSearchOver(); }, _searchListeners);
    _search->start();
}

void YoutubeMusicSearchManager::onSearchOver() {
    _searchListeners.end();
    onSearchDone.dispatch();
}

std::shared_ptr<YoutubeVideoData> YoutubeMusicSearchManager::getNextVideo() {
    return _search ? _search->getNextVideo() : nullptr;
}

}  // namespace qx
