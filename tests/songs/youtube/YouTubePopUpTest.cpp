/*
 * Drives a video popup from its search to the address it hands the device, and counts how often
 * its close callback runs. show() puts the popup on the screen manager and lets frames pass,
 * respond() answers the search, and the device fake's recorded actions tell what was opened. The
 * address test needs no fixture: it passes what videoAddress() builds to a
 * MobileDeviceCapabilities and checks that it comes out unchanged.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/config/MusicServiceSettings.h"
#include "core/native/MobileDeviceCapabilities.h"
#include "platform/display/MouseEvent.h"
#include "songs/SongDetailFixture.h"
#include "songs/youtube/YouTubePopUp.h"
#include "songs/youtube/YouTubeVideoSearchAPICall.h"

namespace qx::test {
namespace {

constexpr const char* SEARCH = "youtube/v3/search";
constexpr const char* ONE_VIDEO = R"({"items":[{"id":{"kind":"youtube#video","videoId":"v1"},"snippet":{"title":"t"}}]})";

// The video popup over the screen manager, the device able to open only the schemes a case gives.
class YouTubePopUpTest : public SongDetailFixture {
protected:
    // Set in the constructor so that the root is in place before a test body makes a popup and its
    // search goes out.
    YouTubePopUpTest() { YouTubeVideoSearchAPICall::setApiRoot(std::string("https://api.test/")); }
    std::shared_ptr<YouTubePopUp> show() {
        screens->setCurrentPopUp(std::make_shared<YouTubePopUp>("Simon & Garfunkel", "The Boxer", [this] { ++closed; }));
        frames(5);
        return std::dynamic_pointer_cast<YouTubePopUp>(screens->getCurrentPopUp());
    }
    int closed = 0;
};

TEST_F(YouTubePopUpTest, TheFirstMatchOpensInTheFirstAppTheDeviceHas) {
    const std::string watch = std::string(MusicServiceSettings::VIDEO_MOBILE_SITE_URL) + "watch?v=v1";
    struct Case {
        std::vector<std::string> schemes;
        std::string opened;
    };
    const Case cases[] = {
        {{"googlechrome-x-callback://", "youtube://"},
         "openURL " + YouTubePopUp::videoAddress("v1", [](const std::string&) { return true; })},
        {{"youtube://"}, "openURL youtube://v1"},
        {{}, "openURL " + watch},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.opened);
        fakes.deviceCapabilities->openableSchemes = c.schemes;
        // The cases share one fixture, so without these resets the second would still hold the
        // first one's openURL and close count.
        fakes.deviceCapabilities->actions.clear();
        closed = 0;
        auto popup = show();
        ASSERT_TRUE(popup);
        EXPECT_EQ(popup->state(), YouTubePopUp::LOADING_CONTENT);
        ASSERT_TRUE(respond(SEARCH, ONE_VIDEO));
        EXPECT_EQ(fakes.deviceCapabilities->actions, std::vector<std::string>{c.opened});
        EXPECT_EQ(popup->state(), YouTubePopUp::LOADING_CONTENT) << "loading until the app loses focus";
        // Closes the popup from outside. It must run the callback once and also leave the screen
        // manager empty for the next case.
        Game::current()->removeYoutubeVideo();
        EXPECT_EQ(closed, 1);
        EXPECT_EQ(screens->getCurrentPopUp(), nullptr);
    }
}

TEST(YouTubePopUpAddresses, EveryAddressThePopupBuildsPassesTheCheckedOpener) {
    struct Case {
        std::vector<std::string> schemes;
        const char* videoId;
    };
    const Case cases[] = {{{"googlechrome-x-callback://"}, "dQw4w9WgXcQ"}, {{"googlechrome-x-callback://"}, "a-b_c"},
                          {{"youtube://"}, "dQw4w9WgXcQ"},                 {{"youtube://"}, "a-b_c"},
                          {{}, "dQw4w9WgXcQ"}};
    for (const Case& c : cases) {
        const std::string address = YouTubePopUp::videoAddress(c.videoId, [&](const std::string& scheme) {
            return std::find(c.schemes.begin(), c.schemes.end(), scheme) != c.schemes.end();
        });
        SCOPED_TRACE(address);
        std::vector<std::string> opened;
        // This callback takes the place of the system's opener, so an address the device does not
        // pass on leaves the list empty and fails the comparison.
        MobileDeviceCapabilities device({}, [&](const std::string& url) {
            opened.push_back(url);
            return true;
        });
        device.openURL(address);
        EXPECT_EQ(opened, std::vector<std::string>{address});
    }
}

TEST_F(YouTubePopUpTest, NothingFoundShowsTheMessageWhoseButtonCloses) {
    auto popup = show();
    ASSERT_TRUE(respond(SEARCH, "not json"));
    EXPECT_EQ(popup->state(), YouTubePopUp::LOADING_CONTENT) << "a reply that is not JSON is tried again";
    // A valid reply with an empty list ends the search, where text that is not JSON did not.
    ASSERT_TRUE(respond(SEARCH, R"({"items":[]})"));
    ASSERT_EQ(popup->state(), YouTubePopUp::CONNECTION_ERROR_TYPE);
    EXPECT_TRUE(fakes.deviceCapabilities->actions.empty());
    auto ok = popup->background()->getDescendant("noResult.okButton");
    ASSERT_TRUE(ok);
    ok->dispatchEvent(std::make_shared<MouseEvent>(MouseEvent::CLICK));
    EXPECT_EQ(closed, 1);
}

TEST_F(YouTubePopUpTest, AResultAfterClosingIsIgnored) {
    auto popup = show();
    popup->closeVideo();
    EXPECT_EQ(closed, 1);
    // The return value is not asserted: what counts is that no address is opened, whether or not a
    // request was still there to answer.
    respond(SEARCH, ONE_VIDEO);
    EXPECT_TRUE(fakes.deviceCapabilities->actions.empty());
    popup->closeVideo();
    EXPECT_EQ(closed, 1) << "closed once";
}

}  // namespace
}  // namespace qx::test
