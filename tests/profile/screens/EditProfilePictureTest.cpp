/*
 * Takes three pictures of the edit screen on each device in one run, following the order a player
 * sees them: the loading state, the filled form, then the photo popup over it. Each step checks
 * the state it expects before drawing, so a wrong picture is not compared by mistake.
 */
#include <gtest/gtest.h>


#include "platform/display/BitmapData.h"
#include "profile/screens/EditProfileFixture.h"
#include "support/StagePicture.h"

namespace qx::test {
namespace {

// The edit screen drawn headless in English: loading, filled and with the change-photo popup;
// with QX_SCREENSHOT_DIR set the pictures are written there for review.
class EditProfilePictureTest : public EditProfileFixture, public ::testing::WithParamInterface<const char*> {
protected:
    // The parameter is the device name; it selects the stage and also becomes part of each
    // picture's file name.
    EditProfilePictureTest() : EditProfileFixture(GetParam()) {}
    void picture(const std::string& name) {
        frames(10);
        test::checkStagePicture(*stage, std::string("editprofile_") + GetParam() + "_" + name + ".png", 3, 0xFF000000u);
    }
};

TEST_P(EditProfilePictureTest, LoadingFilledAndThePhotoPopup) {
    // The fixture caches these details, and with them the form would be filled at once; removing
    // them forces the fetch that the loading picture needs.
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
                             // Test names may hold letters, digits and underscores, so
                             // "iphone-notch" has to become "iphone_notch".
                             std::string name = info.param;
                             for (char& c : name)
                                 if (c == '-') c = '_';
                             return name;
                         });

}  // namespace
}  // namespace qx::test
