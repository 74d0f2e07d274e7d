/*
 * Runs the music video search against a scripted transport and checks the request address, the
 * order of the videos, the repeats after a failure and the choice of address for playing a video.
 * A search sends one request at a time; a reply or the last failure fires onSearchDone once, and
 * getNextVideo then walks through the matches. The address root and key are static on the request
 * class, so the fixture sets them before a search starts.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/config/MusicServiceSettings.h"
#include "core/log/Logger.h"
#include "platform/SystemLocale.h"
#include "platform/net/HttpTransportScope.h"
#include "songs/youtube/MusicVideoSearch.h"
#include "songs/youtube/YouTubePopUp.h"
#include "songs/youtube/YoutubeMusicSearchManager.h"
#include "support/CoreFixture.h"
#include "support/FakeHttpTransport.h"

namespace qx::test {
namespace {

constexpr const char* ROOT = "https://api.test/";
constexpr const char* KEY = "test-key-0123456789abcdefghijklmnopqrstu";
// Three items with two ids: v1 comes twice, with different titles and with a thumbnail only the
// first time, so the test can tell which of the two was kept.
constexpr const char* TWO_ITEMS_SAME_ID = R"({"kind":"youtube#searchListResponse","pageInfo":{"totalResults":3,"resultsPerPage":10},
  "items":[{"id":{"kind":"youtube#video","videoId":"v1"},"snippet":{"title":"first","thumbnails":{"medium":{"url":"m.jpg"}}}},
           {"id":{"kind":"youtube#video","videoId":"v1"},"snippet":{"title":"again"}},
           {"id":{"kind":"youtube#video","videoId":"v2"},"snippet":{"title":"second"}}]})";

// A search manager over the scripted transport; "done" is recorded each time it says so.
class MusicVideoSearchTest : public CoreFixture {
protected:
    MusicVideoSearchTest() {
        YouTubeVideoSearchAPICall::setApiRoot(std::string(ROOT));
        YouTubeVideoSearchAPICall::setApiKey(std::string(KEY));
        manager.onSearchDone.add([this] { ++done; });
    }
    // Finished searches are included and the order is that of sending, so the last entry is the
    // newest attempt.
    std::vector<std::shared_ptr<FakeHttpTransport::Connection>> searches() const {
        std::vector<std::shared_ptr<FakeHttpTransport::Connection>> out;
        for (const auto& c : http.sent)
            if (c->request.url.find("youtube/v3/search") != std::string::npos) out.push_back(c);
        return out;
    }

    // The order of these members matters. The scope refers to http and the manager sends through
    // it, so http is built first, and the manager is destroyed before either of them.
    FakeHttpTransport http;
    HttpTransportScope scope{http};
    YoutubeMusicSearchManager manager;
    int done = 0;
};

TEST_F(MusicVideoSearchTest, TheRequestAsksForTenRelevantUnfilteredResultsOfTheEncodedTerms) {
    manager.search("Simon & Garfunkel", "The Boxer");
    ASSERT_EQ(searches().size(), 1u);
    const HttpRequest& request = searches()[0]->request;
    EXPECT_EQ(request.method, "GET");
    EXPECT_TRUE(request.fields.empty());
    const std::string region = MusicVideoSearch::regionOf(SystemLocale::defaultName());
    EXPECT_EQ(request.url, std::string(ROOT) +
                               "youtube/v3/search?part=id,snippet&order=relevance&safeSearch=none&start-index=1"
                               "&maxResults=10&q=Simon+%26+Garfunkel+The+Boxer&restriction=" +
                               region + "&key=" + KEY);
}

TEST_F(MusicVideoSearchTest, SearchTermsAndRegions) {
    // A space becomes a plus and a slash %2F, while dots and parentheses stay as they are. Letters
    // outside ASCII are encoded byte by byte in UTF-8, so é becomes %C3%A9.
    EXPECT_EQ(MusicVideoSearch::searchTerms("The Beatles", "Let It Be"), "The+Beatles+Let+It+Be");
    EXPECT_EQ(MusicVideoSearch::searchTerms("AC/DC", "T.N.T. (Live)"), "AC%2FDC+T.N.T.+(Live)");
    EXPECT_EQ(MusicVideoSearch::searchTerms("Beyoncé", "Halo?"), "Beyonc%C3%A9+Halo%3F");
    struct Case {
        const char* locale;
        const char* region;
    };
    // The region follows a dash or an underscore and may be two letters or three digits. Hans
    // names a script, not a region, so zh-Hans gives an empty text just as fr does.
    for (const Case& c : {Case{"en-US", "US"}, Case{"pt_BR", "BR"}, Case{"es-419", "419"}, Case{"fr", ""},
                          Case{"zh-Hans", ""}, Case{"", ""}})
        EXPECT_EQ(MusicVideoSearch::regionOf(c.locale), c.region) << c.locale;
    // Only the terms are set, so the address shows the defaults. The search through the manager
    // asks for safeSearch none and 10 results instead of moderate and 50.
    YouTubeVideoSearchAPICall::Query query;
    query.terms = "a";
    EXPECT_EQ(YouTubeVideoSearchAPICall::makeUrl(query, ROOT, "k"),
              std::string(ROOT) + "youtube/v3/search?part=id,snippet&order=relevance&safeSearch=moderate&start-index=1"
                                  "&maxResults=50&q=a&key=k")
        << "the request maker's own defaults, no restriction without a region";
}

TEST_F(MusicVideoSearchTest, MatchesKeepTheServicesOrderWithEachVideoOnce) {
    manager.search("A", "T");
    searches()[0]->respond(TWO_ITEMS_SAME_ID);
    EXPECT_EQ(done, 1);
    // Each call moves one video forward: v1, then v2, then null once the matches are used up.
    const auto first = manager.getNextVideo();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->videoId(), "v1");
    EXPECT_EQ(first->title(), "first") << "the first of the same id stays";
    EXPECT_EQ(first->thumbnailUrl(), "m.jpg");
    const auto second = manager.getNextVideo();
    ASSERT_TRUE(second);
    EXPECT_EQ(second->videoId(), "v2");
    EXPECT_EQ(manager.getNextVideo(), nullptr);
}

TEST_F(MusicVideoSearchTest, FailuresAreRepeatedUpToFourRequestsThenTheSearchHasNoVideo) {
    struct Case {
        const char* name;
        std::function<void(FakeHttpTransport::Connection&)> fail;
    };
    // Each case ends the current attempt in its own way. Silence ignores the connection and lets
    // the attempt's timeout run out on the fake loop.
    const Case cases[] = {
        {"transfer errors", [](FakeHttpTransport::Connection& c) { c.ioError(); }},
        {"error statuses", [](FakeHttpTransport::Connection& c) { c.failWithStatus(403, R"({"error":{}})"); }},
        {"replies that are not JSON", [](FakeHttpTransport::Connection& c) { c.respond("<html>quota</html>"); }},
        {"silence", [this](FakeHttpTransport::Connection&) { loop().advance(YouTubeVideoSearchAPICall::ATTEMPT_TIMEOUT_MS); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        http.sent.clear();
        done = 0;
        // A new manager is used for each case, but its handler raises the fixture's counter, which
        // is why done is reset above.
        YoutubeMusicSearchManager one;
        one.onSearchDone.add([this] { ++done; });
        one.search("A", "T");
        // Before each failure there are as many requests as turns and the search is not done. No
        // time is advanced between turns, so a repeat goes out as soon as the failure is known;
        // the fourth failure ends the search.
        for (int request = 1; request <= 4; ++request) {
            ASSERT_EQ(searches().size(), static_cast<std::size_t>(request));
            EXPECT_EQ(done, 0);
            // The vector returned by searches() lives until this statement ends, so the connection
            // stays alive while its failure adds a new request to http.sent.
            c.fail(*searches().back());
        }
        EXPECT_EQ(searches().size(), 4u) << "at most four requests";
        EXPECT_EQ(done, 1);
        EXPECT_EQ(one.getNextVideo(), nullptr);
        // Timeouts of finished attempts must not start a fifth request.
        loop().advance(5 * YouTubeVideoSearchAPICall::ATTEMPT_TIMEOUT_MS);
        EXPECT_EQ(searches().size(), 4u);
    }
}

TEST_F(MusicVideoSearchTest, TheKeyIsNeverLogged) {
    // Lets messages from INFO upwards through, so the failures reach the captured console lines.
    Logger::init(LogLevel::INFO, LogLevel::INFO);
    manager.search("A", "T");
    // Makes sure that the key really is in the request; without it the search for the key in the
    // log would prove nothing.
    ASSERT_NE(searches().back()->request.url.find(KEY), std::string::npos);
    // The error text repeats the whole address, key included. The key must therefore be kept out
    // of messages that come from the transport, not only out of those written by the search
    // itself.
    for (int i = 0; i < 4; ++i) searches().back()->ioError("failed " + searches().back()->request.url);
    ASSERT_EQ(done, 1);
    ASSERT_FALSE(console.empty()) << "the failures are logged";
    for (const auto& line : console) EXPECT_EQ(line.find(KEY), std::string::npos) << line;
}

TEST(YouTubePopUpAddressTest, TheBrowserAppThenTheVideoAppThenTheWatchPage) {
    const std::string watch = std::string(MusicServiceSettings::VIDEO_MOBILE_SITE_URL) + "watch?v=v1";
    // Builds a test for which addresses the device can open: those starting with one of the given
    // schemes. The inner function keeps its own copy of the list, since the parameter is gone once
    // the outer one returns. An empty list means that no app can be opened.
    const auto only = [](std::vector<std::string> schemes) {
        return [schemes](const std::string& url) {
            for (const auto& s : schemes)
                if (url.rfind(s, 0) == 0) return true;
            return false;
        };
    };
    // The expected text is encoded by hand, so it does not depend on the encoder being checked;
    // "watch?v=v1" becomes "watch%3Fv%3Dv1".
    std::string encodedWatch;
    for (const char ch : watch) {
        if (ch == ':') encodedWatch += "%3A";
        else if (ch == '/') encodedWatch += "%2F";
        else if (ch == '?') encodedWatch += "%3F";
        else if (ch == '=') encodedWatch += "%3D";
        else encodedWatch += ch;
    }
    EXPECT_EQ(YouTubePopUp::videoAddress("v1", only({"googlechrome-x-callback://", "youtube://"})),
              "googlechrome-x-callback://x-callback-url/open/?x-source=Quavix&x-success=qx2%3A%2F%2F&url=" + encodedWatch);
    EXPECT_EQ(YouTubePopUp::videoAddress("v1", only({"youtube://"})), "youtube://v1");
    // With no app to open, the watch address is returned plain, since it is now the address itself
    // and not a parameter.
    EXPECT_EQ(YouTubePopUp::videoAddress("v1", only({})), watch);
}

}  // namespace
}  // namespace qx::test
