/*
 * Drives MobileImagePicker over a fake native bridge: first the permission decision, then the
 * answers that settle a request. A request returns a future at once; the bridge records the call,
 * and the test later dispatches a picture, a cancel or an error through the bridge's signals.
 * Several pickers can share one bridge and then hear the same signals, so a picker's own pending
 * request decides how it reacts. Denied permission on iOS goes through a popup, which needs the
 * screen manager and the simulated loop time. The last test checks that the app's entry step
 * registers such a picker.
 */
#include <gtest/gtest.h>

#include "app/AppEntrySteps.h"
#include "chat/media/ImagePickerFailure.h"
#include "chat/media/MobileImagePicker.h"
#include "core/log/ErrorType.h"
#include "core/log/Logger.h"
#include "platform/DeviceProfile.h"
#include "platform/display/Bitmap.h"
#include "platform/display/MouseEvent.h"
#include "support/FakeImagePickerBridge.h"
#include "support/FakeNativeServices.h"
#include "ui/navigation/ScreenManagerFixture.h"
#include "ui/popups/TwoButtonPopup.h"

namespace qx::test {
namespace {

using Permission = IImagePickerBridge::PermissionStatus;

// Supplies a current screen for popups, a private client log sink, and a root picker whose bridge
// the pickers from fresh() share.
class MobileImagePickerTest : public ScreenManagerFixture {
protected:
    MobileImagePickerTest() : _previousSink(Logger::clientLogSink()) {
        manager->setCurrentScreen(screen("chat"));
        Logger::setClientLogSink(&pickerLogs);
    }
    // The logger holds a plain pointer to pickerLogs. It is put back here because the destructor
    // body runs before the members are destroyed, so the logger is not left pointing at a dead
    // sink.
    ~MobileImagePickerTest() override { Logger::setClientLogSink(_previousSink); }

    // Each call gives a picker with its own maxima and its own pending request, all listening to
    // the one bridge.
    std::shared_ptr<IImagePicker> fresh(int width = 2048, int height = 2048) {
        return root.getInstance(width, height);
    }
    // Clicks a button of the popup shown and lets its removal run.
    void pressPopup(const std::string& button) {
        loop().advance(600);
        auto popup = std::dynamic_pointer_cast<TwoButtonPopup>(manager->getCurrentPopUp());
        // A failed ASSERT leaves just this helper, not the calling test; the caller's own checks
        // then report the unsettled request.
        ASSERT_TRUE(popup);
        auto target = popup->clip()->getChildByName(button);
        ASSERT_TRUE(target) << button;
        target->dispatchEvent(std::make_shared<MouseEvent>(MouseEvent::CLICK));
        loop().advance(1000);
    }
    // A null left side marks a failure that carries no reason, which keeps it apart from the
    // ImagePickerFailure texts.
    static bool failedWithoutReason(const FuturePtr& f) { return f->isFailure() && f->result()->getLeft().isNull(); }
    // A request that has not failed gives an empty text, so comparing with a real reason also
    // catches one still pending.
    static std::string reasonOf(const FuturePtr& f) { return f->isFailure() ? f->result()->getLeft().toText() : ""; }
    // Whether a client log of the picker's error type was sent.
    bool loggedPickerError() const {
        for (const auto& e : pickerLogs.entries)
            if (e.errorId == ErrorType::ERROR_IMAGE_PICKER.id()) return true;
        return false;
    }

    RecordingClientLogSink pickerLogs;
    IClientLogSink* _previousSink;
    // Must be declared before root: members are initialised in declaration order, and root takes
    // this pointer in its initialiser.
    std::shared_ptr<FakeImagePickerBridge> bridge = std::make_shared<FakeImagePickerBridge>();
    MobileImagePicker root{bridge};
};

TEST_F(MobileImagePickerTest, PermissionsDecideWhetherTheNativePickerOpens) {
    struct Case {
        const char* device;
        bool camera;
        Permission status;
        bool opens;
    };
    // The rows differ by device and source. On Android the camera opens even with Denied, leaving
    // the matter to the native side; the gallery opens with Authorized or Denied but not with
    // NotDetermined or Other. On the iPhone, NotDetermined opens both sources.
    const Case cases[] = {
        {"iphone", true, Permission::Authorized, true},     {"iphone", true, Permission::NotDetermined, true},
        {"iphone", false, Permission::NotDetermined, true}, {"android", true, Permission::Denied, true},
        {"android", true, Permission::Other, true},         {"android", false, Permission::Authorized, true},
        {"android", false, Permission::Denied, true},       {"android", false, Permission::NotDetermined, false},
        {"android", false, Permission::Other, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.device) + (c.camera ? " camera" : " gallery"));
        DeviceProfileScope device(c.device);
        auto native = std::make_shared<FakeImagePickerBridge>();
        // Both statuses get the same value, so the row's camera flag alone decides which one is
        // consulted.
        native->cameraStatus = native->galleryStatus = c.status;
        MobileImagePicker picker(native);
        FuturePtr result = c.camera ? picker.takePhoto() : picker.pickImage();
        // Summing both lists also catches a picker that opens the wrong source in addition to the
        // right one.
        EXPECT_EQ(native->cameras.size() + native->galleries.size(), c.opens ? 1u : 0u);
        if (!c.opens) { EXPECT_TRUE(failedWithoutReason(result)) << "fails at once, without a reason"; }
        EXPECT_EQ(manager->getCurrentPopUp(), nullptr) << "no popup off iOS or with permission";
    }
}

TEST_F(MobileImagePickerTest, DeniedOnIOSShowsTheSettingsPopupThenFailsWithoutAReason) {
    for (const char* button : {"yesButton", "noButton"}) {
        SCOPED_TRACE(button);
        bridge->cameraStatus = Permission::Denied;
        // The bridge is shared by both rounds, so its counter must start again from 0 for the yes
        // and no buttons to be told apart.
        bridge->settingsOpened = 0;
        auto picker = fresh();
        FuturePtr result = picker->takePhoto();
        // The future stays open while the popup is shown and fails after either button; "yes"
        // additionally opens the settings once.
        EXPECT_FALSE(result->isComplete()) << "waits for the popup";
        EXPECT_TRUE(bridge->cameras.empty());
        pressPopup(button);
        EXPECT_TRUE(failedWithoutReason(result));
        EXPECT_EQ(bridge->settingsOpened, std::string(button) == "yesButton" ? 1 : 0);
    }
    // Other is treated like Denied for the gallery here: the popup appears, and a click on the
    // overlay dismisses it. That route has to settle the future too, or the caller would wait
    // forever.
    bridge->galleryStatus = Permission::Other;
    auto picker = fresh();
    FuturePtr gallery = picker->pickImage();
    loop().advance(600);
    ASSERT_TRUE(manager->getOverlay());
    manager->getOverlay()->dispatchEvent(std::make_shared<MouseEvent>(MouseEvent::CLICK));
    loop().advance(1000);
    EXPECT_TRUE(failedWithoutReason(gallery)) << "closed by a tap outside";
    EXPECT_TRUE(bridge->galleries.empty());
}

TEST_F(MobileImagePickerTest, AnswersOfTheNativePickerSettleTheRequest) {
    auto camera = fresh(300, 200);
    FuturePtr shot = camera->takePhoto(true);
    ASSERT_EQ(bridge->cameras.size(), 1u);
    // The maxima given to fresh() travel with the request to the native side, as does the crop
    // flag.
    EXPECT_EQ(bridge->cameras[0].maxWidth, 300);
    EXPECT_EQ(bridge->cameras[0].maxHeight, 200);
    EXPECT_TRUE(bridge->cameras[0].crop);
    // There is no image data until the device answers.
    EXPECT_EQ(camera->imageData(), nullptr);
    bridge->choose(40, 30);
    ASSERT_TRUE(shot->isSuccess());
    // The future's value is a display Bitmap, while the details of the picked file stay on the
    // picker in imageData().
    auto bitmap = shot->result()->getRight().as<Bitmap>();
    ASSERT_TRUE(bitmap);
    EXPECT_EQ(bitmap->bitmapData()->width(), 40);
    ASSERT_TRUE(camera->imageData());
    EXPECT_EQ(camera->imageData()->provider, "camera");
    EXPECT_EQ(camera->imageData()->width, 40);
    EXPECT_EQ(camera->imageData()->height, 30);
    // This picture comes as bytes with no file path, so code that uses it must not count on
    // localPath being set.
    EXPECT_TRUE(camera->imageData()->localPath.empty());
    EXPECT_EQ(camera->imageData()->fileBytes.size(), 4u);
    EXPECT_EQ(camera->fileBytes()->size(), 4u);

    const ScreenRect anchor{10, 20, 1, 1};
    auto gallery = fresh();
    FuturePtr cancelled = gallery->pickImage(false, anchor);
    EXPECT_EQ(bridge->galleries.at(0).anchor, anchor);
    bridge->cancelled.dispatch();
    EXPECT_EQ(reasonOf(cancelled), ImagePickerFailure::CANCELLED);
    EXPECT_FALSE(gallery->imageData());
    // This has to be checked before the refusals below, because loggedPickerError() searches
    // everything logged since the test began.
    EXPECT_FALSE(loggedPickerError()) << "a cancel logs nothing";

    auto refusing = fresh();
    FuturePtr refused = refusing->pickImage();
    // The native text "restricted" is not passed on; the caller gets the general
    // GALLERY_PERMISSION reason, and the error is logged.
    bridge->galleryPermissionError.dispatch("restricted");
    EXPECT_EQ(reasonOf(refused), ImagePickerFailure::GALLERY_PERMISSION);
    EXPECT_TRUE(loggedPickerError());

    auto breaking = fresh();
    FuturePtr broken = breaking->takePhoto();
    bridge->error.dispatch("boom");
    EXPECT_EQ(reasonOf(broken), ImagePickerFailure::PICKER_ERROR);
    // The failed request is no longer pending, so a picture arriving late cannot turn it into a
    // success.
    bridge->choose();
    EXPECT_TRUE(broken->isFailure()) << "a later answer changes nothing";
}

TEST_F(MobileImagePickerTest, EveryWaitingPickerHearsTheDevicePicker) {
    auto first = fresh(), second = fresh(), third = fresh();
    FuturePtr gallery = first->pickImage();
    FuturePtr recent = second->getRecentImages(4);
    FuturePtr camera = third->takePhoto();
    // One native error reaches all three pickers. The recent images request fails with the
    // device's own text, while the gallery and camera requests fail with the general PICKER_ERROR.
    bridge->error.dispatch("device busy");
    EXPECT_EQ(reasonOf(gallery), ImagePickerFailure::PICKER_ERROR);
    EXPECT_EQ(reasonOf(recent), "device busy");
    EXPECT_EQ(reasonOf(camera), ImagePickerFailure::PICKER_ERROR);

    // A picker's next request takes the place of its pending one.
    auto picker = fresh();
    FuturePtr replaced = picker->takePhoto();
    FuturePtr latest = picker->pickImage();
    bridge->choose(10, 10);
    // The replaced future is left unsettled: the new request takes over without failing it. Code
    // that waits on the older future would get no answer from this picture.
    EXPECT_FALSE(replaced->isComplete());
    EXPECT_TRUE(latest->isSuccess());
    // The provider follows the latest request, so the picture counts as coming from the gallery
    // although a camera request came first.
    EXPECT_EQ(picker->imageData()->provider, "gallery");
}

TEST_F(MobileImagePickerTest, RecentPicturesComeAsTheDeviceGivesThem) {
    auto picker = fresh(100, 100);
    FuturePtr recent = picker->getRecentImages(4);
    ASSERT_EQ(bridge->recentLoads.size(), 1u);
    EXPECT_EQ(bridge->recentLoads[0].maxWidth, 2048) << "always the default maxima";
    // The bridge call has no separate count here: the 4 pictures asked for travel as the width of
    // the anchor rectangle.
    EXPECT_EQ(bridge->recentLoads[0].anchor->width, 4);
    bridge->recentImagesLoaded.dispatch({FakeImagePickerBridge::picture(5, 5), FakeImagePickerBridge::picture(6, 6)});
    ASSERT_TRUE(recent->isSuccess());
    const Value list = recent->result()->getRight();
    // Success carries a list of PickedImage in the order the device gave them, so index 1 is the
    // picture of width 6.
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list.at(1).as<PickedImage>()->bitmapData->width(), 6);

    bridge->galleryStatus = Permission::Denied;
    auto refusing = fresh();
    FuturePtr refused = refusing->getRecentImages(4);
    // The second load is recorded although the gallery status is Denied. Refusal comes back as a
    // signal from the device instead.
    EXPECT_EQ(bridge->recentLoads.size(), 2u) << "no permission check first";
    bridge->recentImagesPermissionError.dispatch();
    EXPECT_EQ(reasonOf(refused), ImagePickerFailure::RECENT_IMAGES_PERMISSION);
    EXPECT_FALSE(loggedPickerError()) << "only a warning";
}

TEST_F(MobileImagePickerTest, TheAppEntryMakesThePickerOverTheBridge) {
    FakeNativeServices fakes;
    auto registry = fakes.registry();
    // The registry starts without a picker, so the one found below must come from the entry step.
    EXPECT_EQ(registry->imagePicker(), nullptr);
    AppEntrySteps::run(AppEntrySteps::SET_IMAGE_PICKER);
    auto picker = std::dynamic_pointer_cast<MobileImagePicker>(registry->imagePicker());
    ASSERT_TRUE(picker);
    EXPECT_EQ(picker->maxWidth(), 2048);
    // Going through getInstance() shows that derived pickers keep the bridge of the registered
    // one.
    picker->getInstance()->takePhoto();
    EXPECT_EQ(fakes.imagePickerBridge->cameras.size(), 1u);
    // The registry is a static instance, so it is cleared to keep this picker out of later tests.
    NativeServiceRegistry::resetInstance();
}

}  // namespace
}  // namespace qx::test
