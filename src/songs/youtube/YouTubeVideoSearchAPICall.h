#pragma once

#include <optional>
#include <string>

#include "platform/Lifetime.h"
#include "platform/Loop.h"
#include "platform/Signal.h"
#include "platform/net/HttpConnection.h"
#include "songs/youtube/YoutubeVideoFeed.h"

namespace qx {

// One video search request. A transfer error, a reply that is not JSON or an attempt left
// unanswered for ATTEMPT_TIMEOUT_MS is repeated up to MAX_REPEATS times; then the call fails.
class YouTubeVideoSearchAPICall {
public:
    static constexpr const char* ORDER_BY_RELEVANCE = "relevance";
    static constexpr const char* SAFESEARCH_NONE = "none";
    static constexpr const char* SAFESEARCH_MODERATE = "moderate";
    static constexpr const char* SEARCH_PATH = "youtube/v3/search";
    static constexpr int DEFAULT_MAX_RESULTS = 50;
    static constexpr int MAX_REPEATS = 3;
    static constexpr TimeMs ATTEMPT_TIMEOUT_MS = 10000;

    struct Query {
        // Already encoded search terms.
        std::string terms;
        // The region code; the key is left out without one.
        std::optional<std::string> region;
        std::optional<std::string> author;
        std::string order = ORDER_BY_RELEVANCE;
        std::string safeSearch = SAFESEARCH_MODERATE;
        int maxResults = DEFAULT_MAX_RESULTS;
    };

    // The search address under the API root with the app's key.
    static std::string makeUrl(const Query& query, const std::string& apiRoot, const std::string& apiKey);
    // The API root the app's searches use: the build setting unless a test set another.
    static std::string apiRoot();
    static void setApiRoot(std::optional<std::string> root);
    // The app's key: the build setting unless a test set another. Never logged.
    static std::string apiKey();
    static void setApiKey(std::optional<std::string> key);

    explicit YouTubeVideoSearchAPICall(std::string url) : _url(std::move(url)) {}
    YouTubeVideoSearchAPICall(const YouTubeVideoSearchAPICall&) = delete;
    YouTubeVideoSearchAPICall& operator=(const YouTubeVideoSearchAPICall&) = delete;
    ~YouTubeVideoSearchAPICall() { _life.end(); }

    // Sends a new request for the address.
    void attempt();

    bool callFinished() const { return _callFinished; }
    int repeats() const { return _repeats; }
    const YoutubeVideoFeed& results() const { return _results; }

    // "onCallFinished" with results, "onCallFailed" after the last repeat.
    Signal<> onCallFinished;
    Signal<> onCallFailed;

private:
    void onReply();
    void onFailure(const std::string& text);

    std::string _url;
    std::string _body;
    int _repeats = 0;
    bool _callFinished = false;
    YoutubeVideoFeed _results;
    HttpConnection _connection;
    Timer _timeout;
    Lifetime _life;
};

}  // namespace qx
