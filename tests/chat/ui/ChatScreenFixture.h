#pragma once

#include <memory>
#include <string>

#include "app/Game.h"
#include "app/loading/AssetCacheManager.h"
#include "chat/ChatController.h"
#include "chat/ui/ChatScreen.h"
#include "chat/ui/ChatScreenContent.h"
#include "chat/ui/commentBox/ChatScreenCommentBox.h"
#include "chat/ui/ChatListFixture.h"
#include "platform/DeviceProfile.h"
#include "platform/display/MouseEvent.h"
#include "server/IPvPController.h"
#include "server/SessionProxy.h"
#include "server/User.h"
#include "support/DeviceStage.h"
#include "support/FakeProfileController.h"
#include "support/FakeSoundManager.h"
#include "support/FakeStageText.h"
#include "ui/UIUtils.h"
#include "ui/navigation/ScreenManager.h"
#include "ui/tween/TweenHelper.h"

namespace qx::test {

// The chat screen of player "42" with "7" ("Bob") as the game's chat controller opens it, on a
// stage of the current device's size with its screen manager; the chat endpoints answer through
// the scripted transport.
class ChatScreenFixture : public ChatListFixture {
protected:
    // On the named device when one is given, turned to landscape when asked.
    explicit ChatScreenFixture(const char* deviceName = nullptr, bool landscape = false) {
        if (deviceName) {
            DeviceProfile profile = DeviceProfile::named(deviceName);
            if (landscape && profile.screenWidth < profile.screenHeight) std::swap(profile.screenWidth, profile.screenHeight);
            _device = std::make_unique<DeviceProfileScope>(profile);
        }
        TweenHelper::init();
        loop().setFrameRate(60);
        stage = test::deviceSizedStage();
        UIUtils::setTranslationManager(&TranslationManager::instance());
        UIUtils::setSoundManager(&sounds);
        IStageTextFactory::install(&inputs);
        screens = std::make_shared<ScreenManager>(stage);
        Game::Config config;
        config.stage = stage;
        config.screenManager = screens;
        config.assetCacheManager = std::make_shared<AssetCacheManager>();
        Game::create(std::move(config));
        // The game made its own controllers; the screen asks these fakes.
        IPvPController::install(&pvp);
        IProfileController::install(&profiles);
        pvp.statuses[OPPONENT] = pvpStatus;
    }
    ~ChatScreenFixture() override {
        IProfileController::install(nullptr);
        screens.reset();
        Game::disposeNativeText(ChatScreenCommentBox::CHAT_TEXTINPUT);
        Game::resetInstance();
        IStageTextFactory::install(nullptr);
        UIUtils::setSoundManager(nullptr);
        UIUtils::setTranslationManager(nullptr);
    }

    ChatController& chats() { return *ChatController::instance(); }
    std::shared_ptr<ChatScreen> screen() const { return std::dynamic_pointer_cast<ChatScreen>(screens->getCurrentScreen()); }
    void frames(int count) {
        for (int i = 0; i < count; ++i) loop().advance(17);
    }
    // Opens the chat of the game (context: the round played) and lets its transition end.
    void openChat(const std::optional<std::string>& context = std::nullopt) {
        chats().showChat(OPPONENT, context);
        frames(40);
    }
    // The status and the first page of messages answered.
    void answerOpening(std::vector<Value> records = {}, bool hasMore = false) {
        ASSERT_TRUE(respond("api/v3/chat/status", Value::object({{"chatStatus", Value::object({{"state", "OK"}})}})));
        const Value reply = page(std::move(records), hasMore);
        ASSERT_TRUE(respond("api/v3/chat/messages", reply));
        while (respond("api/v3/chat/messages", reply)) {
        }
        frames(5);
    }
    // Answers the send under way (fetching Bob's profile first when asked).
    bool answerSend(const std::string& text, double sentAt = NOW + 1) {
        respond("api/v3/profile/7/get", Value::object({{"userId", OPPONENT}, {"username", "bob"}}));
        const Value sent = record(sentAt, ME, text, {{"status", 1}});
        const bool answered = respond("api/v3/chat/send", Value::object({{"message", sent}}));
        // The first message of a chat is followed by a fetch of the page.
        while (respond("api/v3/chat/messages", page({sent}, false))) {
        }
        frames(2);
        return answered;
    }
    FakeStageText* input() const {
        auto nt = Game::getNativeTextById(ChatScreenCommentBox::CHAT_TEXTINPUT);
        return nt ? dynamic_cast<FakeStageText*>(nt->stageText().get()) : nullptr;
    }
    static void tap(const DisplayObjectPtr& target) {
        ASSERT_TRUE(target);
        target->dispatchEvent(std::make_shared<MouseEvent>(MouseEvent::CLICK));
    }

    FakeStageTextFactory inputs;
    FakeSoundManager sounds;
    FakeProfileController profiles;
    std::shared_ptr<ScreenManager> screens;

private:
    std::unique_ptr<DeviceProfileScope> _device;
};

}  // namespace qx::test
