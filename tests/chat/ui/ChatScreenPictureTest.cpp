/*
 * Takes the chat screen through its main states on several devices and draws each one. A test sets
 * the chat's status with withChat(), opens the chat, answers its requests with answerOpening() and
 * then calls picture(); the status has to be in place before the chat opens. Text input, the photo
 * picker and the network are fakes that the test drives by hand, so each state is reached by
 * firing the matching event and letting frames pass. Checks on widths and on the comment box's
 * current state accompany the pictures.
 */
#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "chat/media/MobileImagePicker.h"
#include "chat/ui/BigPictureScreen.h"
#include "chat/ui/ChatScreenFixture.h"
#include "chat/ui/commentBox/PhotoPanelState.h"
#include "support/FakeImagePickerBridge.h"
#include "chat/ui/commentBox/KeyboardUpState.h"
#include "chat/ui/commentBox/SaveCancelState.h"
#include "platform/display/BitmapData.h"
#include "platform/display/SoftKeyboardEvent.h"
#include "support/StagePicture.h"

namespace qx::test {
namespace {

using Device = std::tuple<const char*, bool>;

// The chat screen drawn headless in English in its main states on each device; with
// QX_SCREENSHOT_DIR set the pictures are written there for review.
class ChatScreenPictureTest : public ChatScreenFixture, public ::testing::WithParamInterface<Device> {
protected:
    // The device goes to the base constructor because the stage is created there in the device's
    // size; setting it later would be too late.
    ChatScreenPictureTest() : ChatScreenFixture(std::get<0>(GetParam()), std::get<1>(GetParam())) {}

    // Part of each file name, so that devices do not overwrite each other's pictures: the turned
    // tablet gives "chat_ipad-landscape_typing.png".
    std::string deviceName() const { return std::string(std::get<0>(GetParam())) + (std::get<1>(GetParam()) ? "-landscape" : ""); }
    // Refills the status object the fixture has already registered for the opponent, so the screen
    // finds the new values without another install. Limits are left out unless an object is given.
    void withChat(const std::string& state, const Value& limits = {}, bool random = false) {
        Value data = challenge("p7", OPPONENT, NOW - 100);
        data.set("opponentName", "Bob");
        data.set("opponentFbName", "Bob Marley-Johnson");
        data.set("isRandomEncounter", random);
        Value chat = Value::object({{"state", state}});
        if (limits.isObject()) chat.set("limits", limits);
        data.set("chat", Value::object({{"chatStatus", chat}}));
        pvpStatus->initWithObject(data);
    }
    // Oldest first. Note that record() takes the time before the sender, while text() takes the
    // sender first.
    std::vector<Value> conversation() const {
        return {record(NOW - 3600, OPPONENT, "Good game! That last song was hard", {{"id", "a"}}),
                record(NOW - 3500, ME, "Thanks :) I only knew it from the chorus", {{"id", "b"}}),
                record(NOW - 60, OPPONENT, "Rematch tonight?", {{"id", "c"}})};
    }
    // Draws the stage over black; the picture must show more than a few colours.
    void picture(const std::string& name) {
        // Thirty frames of 17 ms, about half a second, let running transitions move on before the
        // drawing.
        frames(30);
        auto bitmap = test::stageSizedPicture(*stage, 0xFF000000u);
        const std::string file = "chat_" + deviceName() + "_" + name + ".png";
        test::savePicture(*bitmap, file);
        test::expectColours(*bitmap, 3, file);
    }
    // Every part of the header and the bar lies inside the stage's width.
    void fitsTheWidth(const DisplayObjectPtr& part, const std::string& name) {
        // A failed ASSERT leaves only this helper; the calling test goes on with its next step.
        ASSERT_TRUE(part) << name;
        const auto box = part->getBounds(stage.get());
        EXPECT_GE(box.x, -1) << name;
        EXPECT_LE(box.x + box.width, stage->stageWidth() + 1) << name;
    }
};

TEST_P(ChatScreenPictureTest, LoadingAndTyping) {
    withChat("OK");
    openChat();
    // Drawn before any request is answered, which is what keeps the screen in its loading state.
    picture("loading");
    answerOpening(conversation());
    for (const char* part : {"headerText", "backButton", "chatSettings"})
        fitsTheWidth(screen()->header()->getChildByName(part), part);
    ASSERT_TRUE(input());
    // The text is set before the change is fired, so that the box finds it when it handles the
    // event.
    input()->currentText = "See you tonight";
    input()->fireChange();
    picture("typing");
}

TEST_P(ChatScreenPictureTest, TheTwoDisabledBars) {
    withChat("UserBlocked");
    openChat();
    answerOpening(conversation());
    picture("blocked");
    // The first chat is left, with about a second for the transition, before the shared status is
    // refilled for the second one.
    screens->showPreviousScreen();
    frames(60);
    withChat("ServiceUnavailable", Value::object({{"UnlockWithChallenges", Value::object({{"required", 5}, {"remaining", 2}})}}));
    openChat();
    answerOpening();
    picture("need-more-games");
}

TEST_P(ChatScreenPictureTest, TheFilteredPanel) {
    withChat("OK", {}, true);
    // The setting belongs to the session's user and has to be in place before the chat opens.
    SessionProxy::instance().getUser()->getLocalSettings().chatFiltered = true;
    openChat();
    answerOpening();
    ASSERT_TRUE(screen()->panel());
    fitsTheWidth(screen()->panel(), "panel");
    picture("filtered");
}

TEST_P(ChatScreenPictureTest, APastedPictureOffered) {
    withChat("OK");
    openChat();
    answerOpening(conversation());
    // The profile pictures have no picture to give: the loader's streams are free again.
    for (auto& c : http.sent)
        if (c->isOpen() && c->request.url.find("/picture") != std::string::npos) c->failWithStatus(404, "");
    frames(2);
    ASSERT_TRUE(input());
    input()->assignFocus();
    input()->fireSoftKeyboard(SoftKeyboardEvent::SOFT_KEYBOARD_ACTIVATE);
    input()->currentText = "http://pics.test/sunset.png";
    // Remembered to show below that the address check leaves the player's input field in place and
    // does not swap it for another.
    FakeStageText* typedInto = input();
    input()->fireChange();
    // A plain pointer to the box's current state, so it is used only up to the answer, after which
    // the box is in another state.
    auto* up = dynamic_cast<KeyboardUpState*>(screen()->chatBox()->currentCommentBoxState());
    ASSERT_TRUE(up);
    EXPECT_EQ(up->urlToTry(), "http://pics.test/sunset.png");
    // The address is not tried at once; the loader is expected only after this delay has passed.
    loop().advance(KeyboardUpState::URL_CHECK_DELAY_MS);
    EXPECT_EQ(input(), typedInto);
    EXPECT_TRUE(up->loader());
    BitmapData art(320, 200, false, 0xFFFFB347);
    art.fillRect(Rectangle{0, 120, 320, 80}, 0xFF2E4A62);
    art.fillRect(Rectangle{200, 40, 60, 60}, 0xFFFFE066);
    // A real PNG is encoded because the loader has to decode the body into a picture.
    const auto png = art.encodePng();
    const std::string body(png.begin(), png.end());
    bool answered = false;
    for (auto& c : http.sent)
        if (c->isOpen() && c->request.url.find("sunset.png") != std::string::npos) {
            c->responseStatus(200, HttpHeaders{{"Content-Type", "image/png"}});
            c->progress(body, static_cast<std::int64_t>(body.size()));
            c->complete();
            answered = true;
        }
    // Without this check, a request that was never sent would only show up as a wrong state
    // further down.
    ASSERT_TRUE(answered);
    frames(5);
    ASSERT_TRUE(dynamic_cast<SaveCancelState*>(screen()->chatBox()->currentCommentBoxState()));
    picture("pasted-picture");
}

TEST_P(ChatScreenPictureTest, ThePhotoPanelAPreviewAndTheConfirmation) {
    // The height is kept by the class and not by one panel, so a value from an earlier test could
    // otherwise carry over.
    PhotoPanelState::resetDrawnPanelHeight();
    registry->setImagePicker(std::make_shared<MobileImagePicker>(fakes.imagePickerBridge));
    withChat("OK");
    openChat();
    answerOpening(conversation());
    for (auto& c : http.sent)
        if (c->isOpen() && c->request.url.find("/picture") != std::string::npos) c->failWithStatus(404, "");
    tap(screen()->chatBox()->chatBox()->getChildByName("photoButton"));
    // Draws a simple scene that scales with the size: for 300 by 200 the ground fills the lower 80
    // rows from 120 on, and a square of 60 stands at 180, 30.
    const auto photo = [](int w, int h, std::uint32_t sky, std::uint32_t ground) {
        auto data = std::make_shared<BitmapData>(w, h, false, sky);
        data->fillRect(Rectangle{0, h * 0.6, double(w), h * 0.4}, ground);
        data->fillRect(Rectangle{w * 0.6, h * 0.15, w * 0.2, w * 0.2}, 0xFFFFE066);
        return std::make_shared<PickedImage>(data, std::vector<std::uint8_t>{1, 2, 3});
    };
    // One wide and one tall photo, so the panel is drawn with both shapes.
    fakes.imagePickerBridge->recentImagesLoaded.dispatch({photo(300, 200, 0xFF7EC8E3, 0xFF3A7D44), photo(200, 300, 0xFFFFB347, 0xFF2E4A62)});
    picture("photo-panel");
    tap(screen()->chatBox()->photoPanel()->getChildByName("photoLibraryButton"));
    fakes.imagePickerBridge->imageChosen.dispatch(photo(800, 600, 0xFFFF8C69, 0xFF5B3A29));
    frames(5);
    auto viewer = std::dynamic_pointer_cast<BigPictureScreen>(screens->getCurrentScreen());
    ASSERT_TRUE(viewer);
    picture("picture-viewer");
    tap(viewer->confirmButton());
    // screen() casts the current screen and gives null while the viewer is on top, so the viewer
    // needs time to close before the chat's box is looked up.
    frames(40);
    ASSERT_TRUE(dynamic_cast<SaveCancelState*>(screen()->chatBox()->currentCommentBoxState()));
    picture("photo-preview");
}

INSTANTIATE_TEST_SUITE_P(Devices, ChatScreenPictureTest,
                         ::testing::Values(Device{"iphone-notch", false}, Device{"android", false}, Device{"ipad", false},
                                           Device{"ipad", true}),
                         [](const ::testing::TestParamInfo<Device>& info) {
                             // Test names may hold only letters, digits and underscores and must
                             // differ, so "iphone-notch" becomes "iphone_notch" and the turned
                             // tablet gets a suffix.
                             std::string name = std::string(std::get<0>(info.param)) + (std::get<1>(info.param) ? "_landscape" : "");
                             for (char& c : name)
                                 if (c == '-') c = '_';
                             return name;
                         });

}  // namespace
}  // namespace qx::test
