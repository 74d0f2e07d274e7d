/*
 * Sends one video search for an artist and a track and keeps the matches for getNextVideo to walk.
 * Both names must be set before start, which copies them into the query. Whichever way the call
 * ends, the handler first drops the listeners for both outcomes, so one start gives at most one
 * signal.
 */
#include "songs/youtube/MusicVideoSearch.h"

#include "core/util/TextUtil.h"
#include "platform/SystemLocale.h"

namespace qx {

namespace {

std::string encodeComponent(const std::string& text) {
    // A plus sign in the text is already "%2B" by now, so it stays distinct from a blank: "A+B C"
    // becomes "A%2BB+C".
    return TextUtil::replaceAll(TextUtil::percentEncode(text, "-_.!~*'()"), "%20", "+");
}

}  // namespace

std::string MusicVideoSearch::searchTerms(const std::string& artist, const std::string& track) {
    return encodeComponent(artist) + "+" + encodeComponent(track);
}

std::string MusicVideoSearch::regionOf(const std::string& localeName) {
    // Only the part after the last separator counts: "zh_Hant_TW" gives "TW" and "es-419" gives
    // "419", while "zh-Hant" and "en-us" give an empty text.
    const std::size_t cut = localeName.find_last_of("-_");
    if (cut == std::string::npos) return "";
    const std::string region = localeName.substr(cut + 1);
    if (region.size() != 2 && region.size() != 3) return "";
    for (const char c : region)
        if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return "";
    return region;
}

void MusicVideoSearch::start() {
    YouTubeVideoSearchAPICall::Query query;
    query.terms = searchTerms(_artist, _track);
    query.region = regionOf(SystemLocale::defaultName());
    query.order = YouTubeVideoSearchAPICall::ORDER_BY_RELEVANCE;
    query.safeSearch = YouTubeVideoSearchAPICall::SAFESEARCH_NONE;
    query.maxResults = MAX_RESULTS;
    // Detaches the previous call before it is replaced. Its matches stay available until the new
    // call finishes, and remain if that call fails.
    _callListeners.end();
    _call = std::make_unique<YouTubeVideoSearchAPICall>(YouTubeVideoSearchAPICall::makeUrl(
        query, YouTubeVideoSearchAPICall::apiRoot(), YouTubeVideoSearchAPICall::apiKey()));
    _call->onCallFinished.add([this] { onCallFinished(); }, _callListeners);
    _call->onCallFailed.add([this] { onCallFailed(); }, _callListeners);
    _call->attempt();
}

void MusicVideoSearch::onCallFinished() {
    _callListeners.end();
    _matches = std::make_unique<YouTubeMatchList>();
    _index = -1;
    const YoutubeVideoFeed& feed = _call->results();
    // add refuses null videos and repeated ids, so the list may be shorter than the feed.
    for (int i = 0; i < feed.itemCount(); ++i) _matches->add(feed.getVideoAt(i));
    complete.dispatch();
}

void MusicVideoSearch::onCallFailed() {
    _callListeners.end();
    failed.dispatch();
}

std::shared_ptr<YoutubeVideoData> MusicVideoSearch::getNextVideo() {
    if (!_matches) return nullptr;
    // _index is the match handed out last. It does not move at the end, so further calls keep
    // returning null.
    if (_index + 1 >= _matches->length()) return nullptr;
    return _matches->getAt(++_index);
}

}  // namespace qx
