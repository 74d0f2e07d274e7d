#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/native/MobileAmazonMP3.h"
#include "core/native/desktop/DesktopAmazonMP3StoreBridge.h"
#include "support/FakeAmazonMP3StoreBridge.h"
#include "support/FakeDeviceCapabilities.h"

namespace qx::test {
namespace {

constexpr const char* WEB_SEARCH = "https://store.invalid/s/?field-author=Daft+Punk&field-title=Get+Lucky";

TEST(MobileAmazonMP3Test, OpensTheAlbumTheTrackTheAppSearchOrTheWebSearch) {
    struct Case {
        const char* name;
        const char* album;
        const char* track;
        bool appInstalled;
        std::vector<std::string> requests;
        std::vector<std::string> opened;
    };
    const Case cases[] = {
        {"album and track", "B01", "B02", true, {"album B01 B02 tag-20"}, {}},
        {"album and track, no app", "B01", "B02", false, {"album B01 B02 tag-20"}, {}},
        {"album only", "B01", "", false, {"album B01 - tag-20"}, {}},
        {"track only", "", "B02", true, {"track B02 tag-20"}, {}},
        {"no ids, the app", "", "", true, {"search Daft Punk Get Lucky tag-20"}, {}},
        {"no ids, no app", "", "", false, {}, {std::string("openURL ") + WEB_SEARCH}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto bridge = std::make_shared<FakeAmazonMP3StoreBridge>();
        bridge->installed = c.appInstalled;
        auto device = std::make_shared<FakeDeviceCapabilities>();
        MobileAmazonMP3 store(bridge, device, std::string("tag-20"));
        store.openSong({c.album, c.track, "Daft Punk", "Get Lucky", WEB_SEARCH});
        EXPECT_EQ(bridge->requests, c.requests);
        EXPECT_EQ(device->actions, c.opened);
    }
}

TEST(MobileAmazonMP3Test, TheDesktopBridgeOpensProductPagesOnTheWebAndHasNoApp) {
    auto device = std::make_shared<FakeDeviceCapabilities>();
    MobileAmazonMP3 store(std::make_shared<DesktopAmazonMP3StoreBridge>(device, "https://store.invalid/"), device,
                          std::string("tag-20"));
    store.openSong({"", "B02", "A", "T", WEB_SEARCH});
    store.openSong({"", "", "A", "T", WEB_SEARCH});
    EXPECT_EQ(device->actions, (std::vector<std::string>{"openURL https://store.invalid/dp/B02/?&tag=tag-20",
                                                         std::string("openURL ") + WEB_SEARCH}));
}

}  // namespace
}  // namespace qx::test
