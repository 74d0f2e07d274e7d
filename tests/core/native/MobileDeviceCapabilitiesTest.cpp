#include "core/native/MobileDeviceCapabilities.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/CoreFixture.h"

namespace qx {
namespace {

const std::vector<std::string> STORES = {"itms-apps://itunes.apple.invalid/app/id1", "market://details?id=invalid.app"};

class MobileDeviceCapabilitiesTest : public test::CoreFixture {
protected:
    MobileDeviceCapabilities capabilities{STORES, [this](const std::string& url) {
                                              opened.push_back(url);
                                              return true;
                                          }};
    std::vector<std::string> opened;
};

TEST_F(MobileDeviceCapabilitiesTest, OnlyWebAddressesMailLinksAndTheStorePagesReachTheOpener) {
    const struct {
        std::string url;
        bool opens;
        const char* loggedScheme;  // in the refusal; null when opened
    } cases[] = {
        {"http://www.quavix.invalid/terms", true, nullptr},
        {"https://help.quavix.invalid/hc?token=abc#top", true, nullptr},
        {"HTTPS://WWW.QUAVIX.INVALID/", true, nullptr},
        {"https://www.quavix.invalid:8443/a", true, nullptr},
        {"https://[::1]:8080/", true, nullptr},
        {"itms-apps://itunes.apple.invalid/app/id1", true, nullptr},
        {"market://details?id=invalid.app", true, nullptr},
        {"market://details?id=other.app", false, "\"market\""},
        {"mailto:%20?subject=Hi&body=Line%0Aone", true, nullptr},
        {"MAILTO:a@b.c", true, nullptr},
        {"mailto:", false, "\"mailto\""},
        {"mailto:a@b.c?body=two words", false, "\"mailto\""},
        {"file:///etc/passwd", false, "\"file\""},
        {"javascript:alert(document.cookie)", false, "\"javascript\""},
        {"data:text/html;base64,PHNjcmlwdD4=", false, "\"data\""},
        {"localtool://run?cmd=rm", false, "\"localtool\""},
        {"https://user:secret@www.quavix.invalid/", false, "\"https\""},
        {"https://www.quavix.invalid\\@evil.invalid/", false, "\"https\""},
        {"https:/www.quavix.invalid/", false, "\"https\""},
        {"https://", false, "\"https\""},
        {"https://:80/", false, "\"https\""},
        {"https://host:port/", false, "\"https\""},
        {"", false, "(none)"},
        {"https://www.quavix.invalid/a b", false, "\"https\""},
        {" https://www.quavix.invalid/", false, "(none)"},
        {"https://www.quavix.invalid/\n", false, "\"https\""},
        {"https://www.quavix.invalid/\x7f", false, "\"https\""},
        {"/relative/path", false, "(none)"},
        {"www.quavix.invalid/page", false, "(none)"},
        // The music-video links: the video app's page of an id, the browser app's callback.
        {"youtube://dQw4w9WgXcQ", true, nullptr},
        {"youtube://a-b_c", true, nullptr},
        {"youtube://", false, "\"youtube\""},
        {"youtube://v1/../../x", false, "\"youtube\""},
        {"youtube://v1?next=evil", false, "\"youtube\""},
        {"youtube://v%2F1", false, "\"youtube\""},
        {"googlechrome-x-callback://x-callback-url/open/?x-source=Quavix&x-success=qx2%3A%2F%2F&url="
         "https%3A%2F%2Fm.video.invalid%2Fwatch%3Fv%3Dv1",
         true, nullptr},
        {"googlechrome-x-callback://x-callback-url/open/?x-source=Quavix&x-success=qx2%3A%2F%2F&url="
         "file%3A%2F%2F%2Fetc%2Fpasswd",
         false, "\"googlechrome-x-callback\""},
        {"googlechrome-x-callback://x-callback-url/open/?x-source=Quavix&x-success=qx2%3A%2F%2F&url="
         "https%3A%2F%2Fuser%3Asecret%40m.video.invalid%2F",
         false, "\"googlechrome-x-callback\""},
        {"googlechrome-x-callback://x-callback-url/open/?x-source=Quavix&x-success=javascript%3Aalert(1)&url="
         "https%3A%2F%2Fm.video.invalid%2F",
         false, "\"googlechrome-x-callback\""},
        {"googlechrome-x-callback://x-callback-url/open/?x-source=Quavix&x-success=qx2%3A%2F%2F&url="
         "https%3A%2F%2Fm.video.invalid%2F&x-error=evil",
         false, "\"googlechrome-x-callback\""},
        {"googlechrome-x-callback://x-callback-url/open/?x-source=Quavix&x-success=qx2%3A%2F%2F&url="
         "https://m.video.invalid/",
         false, "\"googlechrome-x-callback\""},
        {"googlechrome-x-callback://x-callback-url/other/?x-source=Quavix&x-success=qx2%3A%2F%2F&url="
         "https%3A%2F%2Fm.video.invalid%2F",
         false, "\"googlechrome-x-callback\""},
        {"googlechrome-x-callback://x-callback-url/open/?x-source=Quavix&x-success=qx2%3A%2F%2F&url="
         "https%3A%2F%2Fm.video.invalid%2F%0A",
         false, "\"googlechrome-x-callback\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        opened.clear();
        clientLogs.entries.clear();
        console.clear();
        capabilities.openURL(c.url);
        if (c.opens) {
            EXPECT_EQ(opened, std::vector<std::string>{c.url});
            EXPECT_TRUE(clientLogs.entries.empty());
            continue;
        }
        EXPECT_TRUE(opened.empty());
        ASSERT_EQ(clientLogs.entries.size(), 1u);
        EXPECT_EQ(clientLogs.entries[0].errorId, ErrorType::ERROR_GAME_STATE_GENERAL.id());
        EXPECT_EQ(clientLogs.entries[0].message,
                  std::string("[MobileDeviceCapabilities.openURL] refused to open an address of scheme ") + c.loggedScheme);
    }
}

TEST_F(MobileDeviceCapabilitiesTest, ARefusalLogsNothingOfTheAddressBeyondItsScheme) {
    capabilities.openURL("qx2://autoLogin/123_secrettoken/");
    capabilities.openURL("https://user:secrettoken@www.quavix.invalid/");
    EXPECT_TRUE(opened.empty());
    for (const auto& e : clientLogs.entries) EXPECT_EQ(e.message.find("secrettoken"), std::string::npos) << e.message;
    for (const auto& line : console) EXPECT_EQ(line.find("secrettoken"), std::string::npos) << line;
    EXPECT_EQ(clientLogs.entries.size(), 2u);
}

}  // namespace
}  // namespace qx
