#pragma once

#include <memory>
#include <string>
#include <typeinfo>

#include "app/Game.h"
#include "app/loading/AssetCacheManager.h"
#include "chat/ui/commentBox/ChatScreenCommentBox.h"
#include "chat/ui/commentBox/KeyboardDownState.h"
#include "chat/ui/commentBox/KeyboardUpState.h"
#include "chat/ui/commentBox/NeedMoreGamesState.h"
#include "chat/ui/commentBox/PhotoPanelState.h"
#include "chat/ui/commentBox/SaveCancelState.h"
#include "chat/ui/commentBox/UserBlockedState.h"
#include "chat/ui/ChatListFixture.h"
#include "platform/display/MouseEvent.h"
#include "server/IPvPController.h"
#include "support/FakeStageText.h"
#include "ui/NativeText.h"
#include "ui/UIUtils.h"

namespace qx::test {

// A comment box of the chat with "7" on the 640 x 1136 stage at scale 1, its native inputs
// fakes, the game object holding an asset cache whose downloads go to the scripted transport.
class CommentBoxFixture : public ChatListFixture {
protected:
    CommentBoxFixture() {
        IStageTextFactory::install(&inputs);
        UIUtils::scaleRatio = UIUtils::widthScaleRatio = UIUtils::heightScaleRatio = 1;
        Game::Config config;
        config.stage = stage;
        config.assetCacheManager = std::make_shared<AssetCacheManager>();
        Game::create(std::move(config));
        // The game made its own challenges controller; the box asks the fake.
        IPvPController::install(&pvp);
    }
    ~CommentBoxFixture() override {
        close();
        Game::resetInstance();
        IStageTextFactory::install(nullptr);
    }

    // A game with that chat state; limits and deletion as given.
    static PvPStatusPtr gameWith(const std::string& state, bool deleted = false, const Value& limits = {}) {
        Value data = challenge("p7", OPPONENT, NOW - 100);
        data.set("opponentName", "Bob");
        data.set("opponentId", OPPONENT);
        Value chat = Value::object({{"state", state}});
        if (limits.isObject()) chat.set("limits", limits);
        data.set("chat", Value::object({{"chatStatus", chat}}));
        if (deleted) data.set("deleterId", OPPONENT);
        auto status = std::make_shared<PvPStatus>();
        status->initWithObject(data);
        return status;
    }
    static Value unlock(int required, int remaining) {
        return Value::object({{"UnlockWithChallenges", Value::object({{"required", required}, {"remaining", remaining}})}});
    }

    // The box of the game on the stage, its state evaluated once.
    ChatScreenCommentBox& open(const PvPStatusPtr& game) {
        close();
        pvpStatus = game;
        box = std::make_shared<ChatScreenCommentBox>(game, &listener);
        stage->addChild(box);
        box->getCurrentState();
        return *box;
    }
    // Takes the box off the stage and drops it with its input.
    void close() {
        if (box && box->parent()) box->parent()->removeChild(box.get());
        box.reset();
        Game::disposeNativeText(ChatScreenCommentBox::CHAT_TEXTINPUT);
    }
    // The class of the current state: "KeyboardDownState", ... or "none".
    std::string current() const {
        CommentBoxState* s = box ? box->currentCommentBoxState() : nullptr;
        if (!s) return "none";
        if (typeid(*s) == typeid(KeyboardUpState)) return "KeyboardUpState";
        if (typeid(*s) == typeid(KeyboardDownState)) return "KeyboardDownState";
        if (typeid(*s) == typeid(PhotoPanelState)) return "PhotoPanelState";
        if (typeid(*s) == typeid(SaveCancelState)) return "SaveCancelState";
        if (typeid(*s) == typeid(UserBlockedState)) return "UserBlockedState";
        if (typeid(*s) == typeid(NeedMoreGamesState)) return "NeedMoreGamesState";
        return "other";
    }
    // The platform input of the box's native text; null when there is none.
    FakeStageText* input() const {
        auto nt = box ? box->getNativeText() : nullptr;
        return nt ? dynamic_cast<FakeStageText*>(nt->stageText().get()) : nullptr;
    }
    DisplayObjectPtr barPart(const char* name) const { return box->chatBox() ? box->chatBox()->getChildByName(name) : nullptr; }
    static void tap(const DisplayObjectPtr& target) {
        ASSERT_TRUE(target);
        target->dispatchEvent(std::make_shared<MouseEvent>(MouseEvent::CLICK));
    }
    // Opens the keyboard: the input gets the focus and the platform reports the keyboard.
    void startTyping() {
        ASSERT_TRUE(input());
        tap(barPart("text"));
        input()->fireSoftKeyboard(SoftKeyboardEvent::SOFT_KEYBOARD_ACTIVATE);
    }
    // Types into the native input as a paste does: the whole text at once, then one change.
    void paste(const std::string& text) {
        ASSERT_TRUE(input());
        input()->currentText += text;
        input()->fireChange();
    }

    FakeStageTextFactory inputs;
    std::shared_ptr<ChatScreenCommentBox> box;
};

}  // namespace qx::test
