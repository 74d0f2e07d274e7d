/*
 * Sets up what the edit-profile tests share: a Game on the fixture's stage and screen manager, a
 * fake factory for native inputs, an image picker over a scripted bridge, and a player whose
 * details are already cached. A test calls open() to get the screen, type() to enter text as the
 * device would, press() for the photo popup and native() to play the picker's answers. Several of
 * these are global, so the destructor takes them down again.
 */
#pragma once

#include <memory>
#include <string>

#include "app/Game.h"
#include "app/loading/AssetCacheManager.h"
#include "chat/media/MobileImagePicker.h"
#include "core/value/Json.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/TextField.h"
#include "profile/ProfileScreensFixture.h"
#include "profile/screens/ChangeProfilePicturePopup.h"
#include "profile/screens/EditProfileScreen.h"
#include "server/MyProfileSummary.h"
#include "server/ProfileProxy.h"
#include "server/ProfileService.h"
#include "support/FakeImagePickerBridge.h"
#include "support/FakeStageText.h"
#include "ui/INativeText.h"

namespace qx::test {

// The edit screen of player "42" ("Ann Lee" of Lyon), its details cached, the device's picker
// over a scripted native picker; the update goes to the scripted transport.
class EditProfileFixture : public ProfileScreensFixture {
protected:
    explicit EditProfileFixture(const char* deviceName = nullptr) : ProfileScreensFixture(deviceName) {
        // Has to be in place before the first screen makes an input. The factory gets a pointer to
        // a member, which is why the destructor must uninstall it.
        IStageTextFactory::install(&inputs);
        Game::Config config;
        config.stage = stage;
        config.screenManager = screens;
        config.assetCacheManager = std::make_shared<AssetCacheManager>();
        Game::create(std::move(config));
        registry->setImagePicker(std::make_shared<MobileImagePicker>(fakes.imagePickerBridge));
        ProfileService::instance().processMeData(
            Json::parse(R"({"userId":"42","username":"ann","firstName":"Ann","lastName":"Lee","location":"Lyon"})").getRight());
        auto user = std::make_shared<User>();
        user->updateWithObject(Value::object({{"id", ME}}), false);
        this->user = user;
        // The blanks and the line break around the description are deliberate, since a test checks
        // that the form trims them.
        details = std::make_shared<ProfileDetails>(Json::parse(R"({"id":"42","description":"  I like quizzes \n"})").getRight());
        ProfileProxy::instance().setProfileDetails(details);
        // An empty screen below the edit screen gives a save something to go back to.
        screens->setCurrentScreen(std::make_shared<Sprite>());
    }
    ~EditProfileFixture() override {
        // The screens go first, then Game with its own pointer to the manager, and last the input
        // factory, which is still installed while they are released.
        screens.reset();
        Game::resetInstance();
        IStageTextFactory::install(nullptr);
    }
    // Opens through the manager and waits out the change of screens. The result is null if another
    // screen is current, so tests assert it.
    std::shared_ptr<EditProfileScreen> open() {
        screens->showEditProfileScreen(Value(std::static_pointer_cast<Object>(details)), Value(user),
                                       Value(std::static_pointer_cast<Object>(ProfileService::me())));
        frames(40);
        return std::dynamic_pointer_cast<EditProfileScreen>(screens->getCurrentScreen());
    }
    static FakeStageText* platformOf(const std::shared_ptr<INativeText>& input) {
        return input ? dynamic_cast<FakeStageText*>(input->stageText().get()) : nullptr;
    }
    // Replaces the whole text and then fires the change, without which the screen would not
    // notice. A failed ASSERT leaves just this function, so callers wrap it in
    // ASSERT_NO_FATAL_FAILURE.
    void type(const std::shared_ptr<INativeText>& input, const std::string& text) {
        FakeStageText* platform = platformOf(input);
        ASSERT_TRUE(platform);
        platform->currentText = text;
        platform->fireChange();
    }
    std::shared_ptr<ChangeProfilePicturePopup> popup() const {
        return std::dynamic_pointer_cast<ChangeProfilePicturePopup>(screens->getCurrentPopUp());
    }
    // The frames before the click let the popup finish opening, and those after it let it close
    // and run its callback.
    void press(const char* button) {
        frames(40);
        ASSERT_TRUE(popup());
        popup()->clip()->getChildByName(button)->dispatchEvent(std::make_shared<MouseEvent>(MouseEvent::CLICK));
        frames(60);
    }
    FakeImagePickerBridge& native() { return *fakes.imagePickerBridge; }

    FakeStageTextFactory inputs;
    std::shared_ptr<User> user;
    std::shared_ptr<ProfileDetails> details;
};

}  // namespace qx::test
