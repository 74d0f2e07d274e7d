/*
 * Takes pictures from the recent photos, the gallery and the camera through the chat's comment
 * box, with the device's native picker scripted. The fixture opens a finished chat before every
 * test. A test taps a button, lets the native side answer with a picture, a cancel or an error,
 * and reads the outcome from the box's current state: typing, photo panel or preview. The recent
 * photo slots are shared by panel and preview, so several tests compare their places before and
 * after.
 */
#include <gtest/gtest.h>

#include "chat/media/MobileImagePicker.h"
#include "chat/ui/BigPictureScreen.h"
#include "chat/ui/ChatScreenFixture.h"
#include "chat/ui/commentBox/KeyboardUpState.h"
#include "chat/ui/commentBox/PhotoPanelState.h"
#include "chat/ui/commentBox/RecentImageThumbView.h"
#include "chat/ui/commentBox/SaveCancelState.h"
#include "profile/screens/ChangeProfilePicturePopup.h"
#include "support/FakeImagePickerBridge.h"

namespace qx::test {
namespace {

// The chat screen's comment box with the device's picker over a scripted native picker.
class PhotoPanelTest : public ChatScreenFixture {
protected:
    // The panel height is kept in static state and would carry over from an earlier test. The
    // picker is registered before the chat opens, so the screen finds it from the start.
    PhotoPanelTest() {
        PhotoPanelState::resetDrawnPanelHeight();
        registry->setImagePicker(std::make_shared<MobileImagePicker>(fakes.imagePickerBridge));
        openChat();
        answerOpening();
    }
    FakeImagePickerBridge& native() { return *fakes.imagePickerBridge; }
    ChatScreenCommentBox& box() { return *screen()->chatBox(); }
    // Asked of the box each time, because a tap may replace the state and leave an earlier pointer
    // out of date.
    CommentBoxState* state() { return box().currentCommentBoxState(); }
    // A failed ASSERT leaves only this helper and not the calling test, which is why callers wrap
    // it in ASSERT_NO_FATAL_FAILURE.
    void openPanel() {
        tap(box().chatBox()->getChildByName("photoButton"));
        frames(2);
        ASSERT_TRUE(dynamic_cast<PhotoPanelState*>(state()));
    }
    // The slots' place and scale, slot by slot.
    std::vector<std::tuple<double, double, double, bool>> slotPlaces() {
        // The tests compare these lists with ==, so a slot has to return to its exact values;
        // nearly back is not enough.
        std::vector<std::tuple<double, double, double, bool>> out;
        for (const auto& thumb : box().imageButtons)
            out.emplace_back(thumb->clip()->x(), thumb->clip()->y(), thumb->clip()->scaleX(), thumb->clip()->visible());
        return out;
    }
    // Null in any other state, so ASSERT_TRUE(preview()) also checks that the box is in the
    // preview.
    SaveCancelState* preview() { return dynamic_cast<SaveCancelState*>(state()); }
};

TEST_F(PhotoPanelTest, RecentPhotosFillTheirSlotsAndEmptySlotsIgnoreTaps) {
    ASSERT_EQ(box().imageButtons.size(), 4u);
    const auto atRest = slotPlaces();
    ASSERT_NO_FATAL_FAILURE(openPanel());
    ASSERT_EQ(native().recentLoads.size(), 1u);
    // Two pictures for four slots: they fill from the front and the other two stay empty.
    native().recentImagesLoaded.dispatch({FakeImagePickerBridge::picture(60, 40), FakeImagePickerBridge::picture(30, 90)});
    const auto& slots = box().imageButtons;
    EXPECT_TRUE(slots[0]->picture());
    EXPECT_TRUE(slots[1]->picture());
    EXPECT_FALSE(slots[2]->picture());
    EXPECT_FALSE(slots[3]->picture());
    // The picture covers its square.
    const auto inside = slots[1]->clip()->getChildByName("inside");
    // The second picture is 30 x 90, so its width is the short side and has to match the square's.
    // Fitted inside instead of covering, it would be only a third as wide.
    EXPECT_NEAR(slots[1]->picture()->width(), inside->width(), 1e-6);

    tap(slots[3]->clip());
    EXPECT_TRUE(dynamic_cast<PhotoPanelState*>(state())) << "an empty slot goes nowhere";

    tap(slots[1]->clip());
    ASSERT_TRUE(preview());
    EXPECT_EQ(preview()->imageMessage()->provider, "recentPhotos");
    EXPECT_EQ(preview()->thumbnail(), slots[1]);
    EXPECT_FALSE(slots[0]->clip()->visible());
    // Time for the tapped slot to move and grow; it must end at exactly twice its resting scale.
    frames(40);
    EXPECT_DOUBLE_EQ(slots[1]->clip()->y(), RecentImageThumbView::EXPANDED_Y);
    EXPECT_DOUBLE_EQ(slots[1]->clip()->scaleX(), std::get<2>(atRest[1]) * 2);

    tap(box().chatBox()->getChildByName("cancelButton"));
    frames(2);
    EXPECT_TRUE(dynamic_cast<PhotoPanelState*>(state()));
    EXPECT_EQ(slotPlaces(), atRest) << "every slot back at its place and size";
}

TEST_F(PhotoPanelTest, AGalleryPictureIsConfirmedFullScreenFirst) {
    ASSERT_NO_FATAL_FAILURE(openPanel());
    native().recentImagesLoaded.dispatch({FakeImagePickerBridge::picture(60, 40)});
    const auto before = slotPlaces();
    tap(box().photoPanel()->getChildByName("photoLibraryButton"));
    ASSERT_EQ(native().galleries.size(), 1u);
    EXPECT_FALSE(native().galleries[0].crop);
    native().choose(800, 600);
    frames(5);
    auto viewer = std::dynamic_pointer_cast<BigPictureScreen>(screens->getCurrentScreen());
    ASSERT_TRUE(viewer) << "the picture shows full screen";
    ASSERT_TRUE(viewer->confirmButton());
    // Closing without confirming must leave no trace: same state, same slots and no picker held by
    // the box.
    tap(viewer->closeButton());
    frames(40);
    ASSERT_TRUE(screen()) << "back on the chat";
    EXPECT_TRUE(dynamic_cast<PhotoPanelState*>(state()));
    EXPECT_EQ(slotPlaces(), before) << "the panel as it was";
    EXPECT_FALSE(box().imagePicker) << "the picker is dropped";

    // A second round after the refused one shows that dropping the picker does not prevent another
    // choice.
    tap(box().photoPanel()->getChildByName("photoLibraryButton"));
    native().choose(800, 600);
    frames(5);
    viewer = std::dynamic_pointer_cast<BigPictureScreen>(screens->getCurrentScreen());
    ASSERT_TRUE(viewer);
    tap(viewer->confirmButton());
    frames(40);
    ASSERT_TRUE(screen());
    ASSERT_TRUE(preview());
    EXPECT_EQ(preview()->imageMessage()->provider, "gallery");
    // A gallery picture has no slot of its own, so it borrows the first one, even though a recent
    // photo was loaded there.
    EXPECT_EQ(preview()->thumbnail(), box().imageButtons[0]) << "the first slot shows it";
}

TEST_F(PhotoPanelTest, ACameraPhotoGoesStraightToThePreviewAndFailuresBackToThePanel) {
    ASSERT_NO_FATAL_FAILURE(openPanel());
    tap(box().photoPanel()->getChildByName("cameraButton"));
    native().cancelled.dispatch();
    EXPECT_TRUE(dynamic_cast<PhotoPanelState*>(state()));
    // Each new tap also shows that a cancelled or failed attempt does not block the next one.
    tap(box().photoPanel()->getChildByName("cameraButton"));
    native().error.dispatch("busy");
    EXPECT_TRUE(dynamic_cast<PhotoPanelState*>(state()));

    tap(box().photoPanel()->getChildByName("cameraButton"));
    native().choose(640, 480);
    // Checked without running any frames and with no full screen step between, unlike a gallery
    // picture.
    ASSERT_TRUE(preview());
    EXPECT_EQ(preview()->imageMessage()->provider, "camera");
    EXPECT_EQ(preview()->imageMessage()->fileBytes.size(), 4u);
    EXPECT_FALSE(box().photoPanel()->getChildByName("cameraButton")->visible());
    tap(preview()->thumbnail()->clip());
    EXPECT_TRUE(preview()) << "a tap on the enlarged picture changes nothing";
}

TEST_F(PhotoPanelTest, OnIOS8ThePhotoButtonAsksForTheSourceInstead) {
    // Changed after the fixture has opened the chat, so the version has to be read when the button
    // is tapped.
    fakes.deviceCapabilities->osVersion = "8.4";
    tap(box().chatBox()->getChildByName("photoButton"));
    frames(40);
    EXPECT_FALSE(dynamic_cast<PhotoPanelState*>(state())) << "no photo panel on iOS 8";
    auto popup = std::dynamic_pointer_cast<ChangeProfilePicturePopup>(screens->getCurrentPopUp());
    ASSERT_TRUE(popup) << "the source popup, built by its class name";
    // In this popup noButton is the camera choice and not a refusal.
    tap(popup->clip()->getChildByName("noButton"));
    frames(60);
    ASSERT_EQ(native().cameras.size(), 1u) << "take new photo opens the camera";
    native().choose(640, 480);
    ASSERT_TRUE(preview());
    tap(box().chatBox()->getChildByName("cancelButton"));
    // The same button led back to the photo panel in the recent photos test. Here no panel was
    // open, so typing is the state to return to.
    EXPECT_TRUE(dynamic_cast<KeyboardUpState*>(state())) << "cancelled on iOS 8: back to typing";
}

}  // namespace
}  // namespace qx::test
