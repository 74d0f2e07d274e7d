/*
 * Checks the edit-profile screen on the shared fixture: what the form shows and limits, which
 * fields a save posts, how the photo picker's results are handled, and what survives a rebuild.
 * The tests act through the screen's buttons or its methods, play the device's part through the
 * fake inputs and the native picker, and read the outcome from the recorded requests and the
 * current popup.
 */
#include <gtest/gtest.h>

#include "profile/screens/EditProfileFixture.h"

namespace qx::test {
namespace {

using EditProfileScreenTest = EditProfileFixture;

TEST_F(EditProfileScreenTest, TheFormShowsTheTrimmedDescriptionAndHoldsTheLimits) {
    auto screen = open();
    ASSERT_TRUE(screen);
    ASSERT_TRUE(screen->form());
    EXPECT_TRUE(screen->form()->visible());
    EXPECT_TRUE(screen->saveButton()->visible());
    EXPECT_EQ(screen->getTrackingName(), "edit profile");
    for (const auto& button : {screen->saveButton(), screen->cancelButton()}) {
        const auto box = button->getBounds(stage.get());
        EXPECT_GT(box.width, 10);
        EXPECT_GE(box.x, 0);
        EXPECT_LE(box.x + box.width, stage->stageWidth()) << "the header's buttons lie inside the stage";
        auto label = button->getDescendantAs<TextField>("textfield");
        ASSERT_TRUE(label);
        EXPECT_FALSE(label->text().empty());
    }
    const auto description = screen->input(EditProfileScreen::DESCRIPTION_FIELD);
    const auto location = screen->input(EditProfileScreen::LOCATION_FIELD);
    ASSERT_TRUE(description && location);
    EXPECT_EQ(description->text(), "I like quizzes");
    EXPECT_EQ(location->text(), "Lyon");
    EXPECT_EQ(screen->input(EditProfileScreen::FIRST_NAME_FIELD)->text(), "Ann");
    EXPECT_EQ(screen->counter()->text(), "14/500");
    EXPECT_EQ(description->maxChars(), 500);
    EXPECT_EQ(location->maxChars(), 50);
    ASSERT_NO_FATAL_FAILURE(type(description, std::string(500, 'a')));
    EXPECT_EQ(screen->counter()->text(), "500/500");
}

TEST_F(EditProfileScreenTest, ASaveWithUnchangedTextsPostsTheDescriptionAndGoesBack) {
    auto screen = open();
    ASSERT_TRUE(screen);
    screen->saveButton()->dispatchEvent(std::make_shared<MouseEvent>(MouseEvent::CLICK));
    ASSERT_EQ(requestsTo("api/v3/me/update"), 1);
    EXPECT_EQ(fieldOf("api/v3/me/update", "description"), std::optional<std::string>("I like quizzes"));
    // A missing field, not an empty one, tells the server that nothing changed, so the names and
    // the location must be absent altogether.
    for (const char* unchanged : {"firstName", "lastName", "location"})
        EXPECT_EQ(fieldOf("api/v3/me/update", unchanged), std::nullopt) << unchanged;
    EXPECT_EQ(requestsTo("api/v3/profile/upload"), 0) << "no picture was chosen";
    ASSERT_TRUE(respond("api/v3/me/update", Json::parse(R"({"profileData":{"userId":"42","username":"ann"}})").getRight()));
    frames(40);
    // The cast gives null for any other screen, which differs from the edit screen just as a new
    // instance would.
    EXPECT_NE(std::dynamic_pointer_cast<EditProfileScreen>(screens->getCurrentScreen()), screen) << "went back";
}

TEST_F(EditProfileScreenTest, PickerFailuresButACancelShowTheErrorPopup) {
    auto screen = open();
    ASSERT_TRUE(screen);
    screen->form()->getChildByName("editPicture")->dispatchEvent(std::make_shared<MouseEvent>(MouseEvent::CLICK));
    // In this popup the yes button means choosing an existing picture and the no button taking a
    // new one.
    ASSERT_NO_FATAL_FAILURE(press("yesButton"));
    ASSERT_EQ(native().galleries.size(), 1u) << "choose existing opens the gallery";
    EXPECT_TRUE(native().galleries[0].crop);
    // The picker signals a cancel apart from its errors; it must end quietly and leave no picture
    // behind.
    native().cancelled.dispatch();
    frames(40);
    EXPECT_EQ(screens->getCurrentPopUp(), nullptr) << "a cancel shows nothing";
    EXPECT_FALSE(screen->chosenPicture());

    screen->takePhoto();
    ASSERT_EQ(native().cameras.size(), 1u);
    native().error.dispatch("broken");
    frames(40);
    ASSERT_TRUE(screens->getCurrentPopUp()) << "any other failure";

    // The error popup has to be gone before the next attempt, so that it does not stand in the way
    // of the picking below.
    screens->removePopup();
    frames(40);
    screen->pickImage();
    native().choose(400, 300);
    frames(5);
    ASSERT_TRUE(screen->chosenPicture());
    // The chosen picture is 400 wide and is shown at a width of 200.
    EXPECT_NEAR(screen->chosenPicture()->width(), 200, 1e-6);
    ASSERT_TRUE(screen->imagePicker()->imageData());
    EXPECT_EQ(screen->imagePicker()->imageData()->provider, "gallery");
}

TEST_F(EditProfileScreenTest, ThePopupRunsTheChosenCallbackOnlyAndAlwaysSignalsItsRemoval) {
    struct Case {
        const char* how;
        // The callbacks expected to run, in order; comparing the whole list also catches a second
        // call or the wrong one.
        std::vector<std::string> ran;
    };
    for (const Case& c : {Case{"yesButton", {"pick"}}, Case{"noButton", {"take"}}, Case{"overlay", {}}}) {
        SCOPED_TRACE(c.how);
        std::vector<std::string> ran;
        bool removed = false;
        // The callback for taking a photo comes first and the one for picking second, the reverse
        // of the yes and no buttons.
        auto made = std::make_shared<ChangeProfilePicturePopup>([&] { ran.push_back("take"); }, [&] { ran.push_back("pick"); });
        made->removed.add([&] { removed = true; });
        screens->setCurrentPopUp(made, true);
        if (std::string(c.how) == "overlay") {
            // The overlay has to be up before it can be clicked; for the two buttons press() does
            // this waiting.
            frames(40);
            ASSERT_TRUE(screens->getOverlay());
            screens->getOverlay()->dispatchEvent(std::make_shared<MouseEvent>(MouseEvent::CLICK));
            frames(60);
        } else {
            ASSERT_NO_FATAL_FAILURE(press(c.how));
        }
        EXPECT_EQ(ran, c.ran);
        // The removal is signalled on all three ways out, even on the overlay's, where no callback
        // runs.
        EXPECT_TRUE(removed);
    }
}

TEST_F(EditProfileScreenTest, ARotationKeepsTheTypedTextsButDropsAnUnsavedPicture) {
    auto screen = open();
    ASSERT_TRUE(screen);
    ASSERT_NO_FATAL_FAILURE(type(screen->input(EditProfileScreen::LOCATION_FIELD), "Paris"));
    ASSERT_NO_FATAL_FAILURE(type(screen->input(EditProfileScreen::DESCRIPTION_FIELD), "new words"));
    screen->pickImage();
    native().choose(300, 300);
    frames(5);
    ASSERT_TRUE(screen->chosenPicture());
    // Called directly in place of a real turn; it closes the form and builds it again.
    screen->rebuild();
    frames(5);
    EXPECT_FALSE(screen->imagePicker()) << "closing drops the picker";
    EXPECT_FALSE(screen->chosenPicture());
    // Neither text was saved, so they can have come only from the old inputs and not from the
    // cached profile, which still says Lyon.
    EXPECT_EQ(screen->input(EditProfileScreen::LOCATION_FIELD)->text(), "Paris");
    EXPECT_EQ(screen->input(EditProfileScreen::DESCRIPTION_FIELD)->text(), "new words");
    EXPECT_EQ(screen->counter()->text(), "9/500");
    screen->save();
    // The location now differs from the stored one and is therefore posted, unlike in a save with
    // unchanged texts.
    EXPECT_EQ(fieldOf("api/v3/me/update", "location"), std::optional<std::string>("Paris"));
    ASSERT_TRUE(respond("api/v3/me/update", Json::parse(R"({"profileData":{"userId":"42","username":"ann"}})").getRight()));
    // Read after the update was answered, so an upload started by that answer would be counted
    // too.
    EXPECT_EQ(requestsTo("api/v3/profile/upload"), 0) << "no picture left to upload";
}

}  // namespace
}  // namespace qx::test
