#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "platform/display/BitmapData.h"
#include "profile/screens/EditProfileFixture.h"

namespace qx::test {
namespace {

// The edit screen drawn headless in English: loading, filled and with the change-photo popup;
// with QX_SCREENSHOT_DIR set the pictures are written there for review.
class EditProfilePictureTest : public EditProfileFixture, public ::testing::WithParamInterface<const char*> {
protected:
    EditProfilePictureTest() : EditProfileFixture(GetParam()) {}
    void picture(const std::string& name) {
        frames(10);
        const DeviceProfile& p = DeviceProfile::current();
        auto bitmap = std::make_shared<BitmapData>(p.screenWidth, p.screenHeight, false, 0xFF000000u);
        bitmap->draw(*stage);
        std::set<std::uint32_t> colours;
        for (int y = 0; y < p.screenHeight; y += 8)
            for (int x = 0; x < p.screenWidth; x += 8) colours.insert(bitmap->getPixel(x, y));
        EXPECT_GT(colours.size(), 3u) << name << " shows little";
        if (const char* dir = std::getenv("QX_SCREENSHOT_DIR"))
            EXPECT_TRUE(bitmap->savePng(std::string(dir) + "/editprofile_" + GetParam() + "_" + name + ".png"));
    }
};

TEST_P(EditProfilePictureTest, LoadingFilledAndThePhotoPopup) {
    ProfileProxy::instance().removeProfileDetails("42");
    auto screen = open();
    ASSERT_TRUE(screen);
    EXPECT_FALSE(screen->form()->visible()) << "the details are fetched first";
    picture("loading");
    ASSERT_TRUE(respond("api/v3/profile/details", Json::parse(R"({"data":{"id":"42","description":"Quiz night every Friday. Ask me about 80s synth pop!"}})").getRight()));
    frames(20);
    ASSERT_TRUE(screen->form()->visible());
    picture("filled");
    screen->form()->getChildByName("editPicture")->dispatchEvent(std::make_shared<MouseEvent>(MouseEvent::CLICK));
    frames(60);
    ASSERT_TRUE(popup());
    picture("photo-popup");
}

INSTANTIATE_TEST_SUITE_P(Devices, EditProfilePictureTest, ::testing::Values("iphone-notch", "ipad"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             std::string name = info.param;
                             for (char& c : name)
                                 if (c == '-') c = '_';
                             return name;
                         });

}  // namespace
}  // namespace qx::test
