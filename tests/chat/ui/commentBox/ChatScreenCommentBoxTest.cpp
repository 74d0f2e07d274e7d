/*
 * Checks what the comment box shows for a game's chat permission, and how its bar, native input
 * and keyboard state follow changes, taps and moves on and off the stage. A test usually builds a
 * game with gameWith, lets open put a new box on the stage and evaluate it once, then reads the
 * result through current, input and barPart. Since open closes the previous box and disposes its
 * native text first, loops can call it for case after case. Where a test changes the game or the
 * device, it does so before the next evaluation, because the box reads them at that point.
 */
#include <gtest/gtest.h>

#include <string>

#include "chat/ui/commentBox/ChatStates.h"
#include "chat/ui/commentBox/CommentBoxFixture.h"
#include "platform/DeviceProfile.h"
#include "platform/display/Shape.h"
#include "platform/display/TextField.h"

namespace qx::test {
namespace {

class ChatScreenCommentBoxTest : public CommentBoxFixture {};

// The table fixes which condition wins when several hold. A deletion ends an "OK" or
// "ServiceUnavailable" chat, even one with an unlock limit, unless the opponent is in
// previousOpponentIds; a block by the user outranks the deletion and keeps its bar visible. A
// state the box does not know is treated like a blocked opponent, so it hides the box instead of
// opening the chat.
TEST_F(ChatScreenCommentBoxTest, TheChatPermissionChoosesWhatTheBoxShows) {
    struct Case {
        const char* name;
        PvPStatusPtr game;
        bool previousOpponent;
        const char* state;
        const char* shown;
        bool visible;
    };
    const Case cases[] = {
        {"ok", gameWith("OK"), false, ChatStates::OK_TO_CHAT, "KeyboardDownState", true},
        {"ok, deleted", gameWith("OK", true), false, ChatStates::GAME_OVER, "none", false},
        {"ok, deleted, previous opponent", gameWith("OK", true), true, ChatStates::OK_TO_CHAT, "KeyboardDownState", true},
        {"unavailable with an unlock limit", gameWith("ServiceUnavailable", false, unlock(5, 2)), false,
         ChatStates::NEED_MORE_MATCHES, "NeedMoreGamesState", true},
        {"unavailable without one", gameWith("ServiceUnavailable"), false, ChatStates::OK_TO_CHAT, "KeyboardDownState", true},
        {"unavailable, deleted", gameWith("ServiceUnavailable", true, unlock(5, 2)), false, ChatStates::GAME_OVER, "none", false},
        {"blocked, deleted", gameWith("UserBlocked", true), false, ChatStates::USER_BLOCKED, "UserBlockedState", true},
        {"opponent blocked", gameWith("OpponentBlocked"), false, ChatStates::UNAVAILABLE_OPPONENT, "none", false},
        {"an unknown state", gameWith("SomethingNew"), false, ChatStates::UNAVAILABLE_OPPONENT, "none", false},
    };
    for (const Case& c : cases) {
        // The fake controller outlives the boxes of this loop, so an opponent inserted for one
        // case would turn a later deleted game back into an open chat.
        pvp.previousOpponentIds.clear();
        if (c.previousOpponent) pvp.previousOpponentIds.insert(OPPONENT);
        open(c.game);
        EXPECT_EQ(box->getCurrentState(), c.state) << c.name;
        EXPECT_EQ(current(), c.shown) << c.name;
        EXPECT_EQ(box->visible(), c.visible) << c.name;
        EXPECT_EQ(static_cast<bool>(input()), std::string(c.shown) == "KeyboardDownState") << c.name << ": only typing has an input";
    }
}

// The game is built without a "chat" object, so getChatStatus is null and not merely unknown. The
// box must then count as over, refuse the typing state and create no input. The closing onClickOut
// has no expectation of its own: it only has to return with no current state to act on.
TEST_F(ChatScreenCommentBoxTest, AGameWithoutChatStatusCountsAsOverAndSendsNothing) {
    auto game = std::make_shared<PvPStatus>();
    game->initWithObject(challenge("p7", OPPONENT, NOW - 100));
    ASSERT_FALSE(game->getChatStatus());
    open(game);
    EXPECT_EQ(box->getCurrentState(), ChatStates::GAME_OVER);
    EXPECT_FALSE(box->visible());
    box->setCommentBoxState<KeyboardUpState>();
    box->sendTextMessage("hello");
    EXPECT_EQ(current(), "none");
    EXPECT_FALSE(input());
    box->onClickOut();
}

// Evaluating the state again must be cheap and harmless while its name is unchanged, since a
// rebuilt bar would cost the user the half-typed sentence. Once the name changes, the bar is
// replaced and the native input is disposed and gone from the game's registry.
TEST_F(ChatScreenCommentBoxTest, TheSameNameTwiceKeepsTheBarAndABlockDisposesTheInput) {
    open(gameWith("OK"));
    // Holding the old bar keeps its address in use, so the later inequality really proves a
    // different object.
    const MovieClipPtr bar = box->chatBox();
    FakeStageText* typed = input();
    ASSERT_TRUE(typed);
    typed->currentText = "half a sentence";
    box->getCurrentState();
    EXPECT_EQ(box->chatBox(), bar) << "no new bar";
    EXPECT_EQ(input(), typed) << "no new input";

    Value blocked = challenge("p7", OPPONENT, NOW - 100);
    blocked.set("chat", Value::object({{"chatStatus", Value::object({{"state", "UserBlocked"}})}}));
    // The block arrives in the same PvPStatus object the box was built with, so the next
    // getCurrentState sees it without a new box.
    pvpStatus->initWithObject(blocked);
    EXPECT_EQ(box->getCurrentState(), ChatStates::USER_BLOCKED);
    EXPECT_EQ(current(), "UserBlockedState");
    EXPECT_NE(box->chatBox(), bar);
    EXPECT_TRUE(typed->disposed);
    EXPECT_FALSE(Game::getNativeTextById(ChatScreenCommentBox::CHAT_TEXTINPUT));
    UserBlockedState* state = dynamic_cast<UserBlockedState*>(box->currentCommentBoxState());
    ASSERT_TRUE(state && state->disabledBar());
    auto text = std::dynamic_pointer_cast<TextField>(state->disabledBar()->getChildByName("chatDisabledTextfield"));
    ASSERT_TRUE(text);
    EXPECT_EQ(text->text(), TranslationManager::instance().getText("CHAT_DISABLED_INFO"));
    EXPECT_FALSE(state->disabledBar()->getChildByName("enabledText")->visible());
    EXPECT_FALSE(barPart("box")->visible());
    // 1136 is the height of the stage, so the box's origin lies on the bottom edge and the bar
    // extends upwards from it.
    EXPECT_EQ(box->y(), 1136) << "the disabled bar stands on the stage's bottom edge";
}

// The frame is the percentage of games already played: 5 required with 2 remaining means 3 of 5,
// so frame 60. Frame 1 is the lowest, used for no progress (5 of 5 remaining) and also when
// required is zero or negative, where no percentage can be formed.
TEST_F(ChatScreenCommentBoxTest, TheUnlockBarShowsTheGamesLeftAndTheProgress) {
    struct Case {
        int required, remaining, frame;
        const char* number;
    };
    for (const Case& c : {Case{5, 2, 60, "2"}, Case{5, 5, 1, "5"}, Case{5, 0, 100, "0"}, Case{0, 0, 1, "0"}, Case{-3, 2, 1, "2"}}) {
        const std::string name = std::to_string(c.required) + "/" + std::to_string(c.remaining);
        open(gameWith("ServiceUnavailable", false, unlock(c.required, c.remaining)));
        auto* state = dynamic_cast<NeedMoreGamesState*>(box->currentCommentBoxState());
        ASSERT_TRUE(state && state->disabledBar()) << name;
        EXPECT_EQ(state->disabledBar()->currentFrame(), c.frame) << name;
        auto text = std::dynamic_pointer_cast<TextField>(state->disabledBar()->getChildByName("enabledText"));
        ASSERT_TRUE(text) << name;
        // The sentence is translated text, so only the number inside it is compared.
        EXPECT_NE(text->text().find(c.number), std::string::npos) << name << ": " << text->text();
        EXPECT_EQ(text->text().find("{"), std::string::npos) << name << ": every placeholder filled";
        EXPECT_FALSE(state->disabledBar()->getChildByName("whyButton")->visible()) << name;
    }
}

// On a tablet the progress is a rectangle's width and the clip stays on frame 1. With 4 required
// and 1 remaining it covers 3/4 of the background; with 0 required the fraction would be 0/0,
// which is NaN in floating point, so the width has to come out as 0.
TEST_F(ChatScreenCommentBoxTest, OnATabletNothingRequiredDrawsNoProgress) {
    DeviceProfileScope ipad("ipad");
    for (const auto& [required, remaining, width] : {std::tuple{4, 1, 0.75}, std::tuple{0, 0, 0.0}}) {
        open(gameWith("ServiceUnavailable", false, unlock(required, remaining)));
        auto* state = dynamic_cast<NeedMoreGamesState*>(box->currentCommentBoxState());
        ASSERT_TRUE(state && state->disabledBar());
        EXPECT_EQ(state->disabledBar()->currentFrame(), 1);
        auto done = std::dynamic_pointer_cast<Shape>(state->disabledBar()->getChildAt(1));
        ASSERT_TRUE(done) << "the progress rectangle above the background";
        const double background = state->disabledBar()->getChildAt(0)->width();
        // The tolerance of 1 leaves room for rounding to whole pixels.
        EXPECT_NEAR(done->width(), background * width, 1) << required;
        EXPECT_FALSE(std::isnan(done->width()));
    }
}

TEST_F(ChatScreenCommentBoxTest, AKeyboardStateIsRefusedWhileTheBarIsDisabledOrGone) {
    for (const char* state : {"UserBlocked", "OpponentBlocked"}) {
        open(gameWith(state));
        // Taken from the box because the two cases differ: a blocked user has a UserBlockedState,
        // a blocked opponent has no state.
        const std::string before = current();
        box->setCommentBoxState<KeyboardDownState>();
        box->setCommentBoxState<KeyboardUpState>();
        EXPECT_EQ(current(), before) << state;
        EXPECT_FALSE(input()) << state;
    }
}

TEST_F(ChatScreenCommentBoxTest, TypedTextSurvivesTransitionsAndLeavingTheStage) {
    open(gameWith("OK"));
    ASSERT_TRUE(input());
    // The text is set without firing a change, so the box has to read it from the input at the
    // moment the input goes away.
    input()->currentText = "see you";
    box->setScreenTransitionState(true);
    EXPECT_FALSE(input()) << "no input while the screen moves";
    EXPECT_EQ(box->textSaved(), "see you");
    box->setScreenTransitionState(false);
    ASSERT_TRUE(input());
    EXPECT_EQ(input()->currentText, "see you");

    // The fixture still holds the box, so this only takes it off the stage; adding it back must
    // create a new input filled with the saved text.
    stage->removeChild(box.get());
    EXPECT_FALSE(input());
    stage->addChild(box);
    ASSERT_TRUE(input());
    EXPECT_EQ(input()->currentText, "see you");
    EXPECT_FALSE(barPart("text")->visible()) << "no hint over a text";
}

// Version strings differ in form, "14.4.1" against a plain "22", and just the Android one with 22
// gives a single-line input. Device and version are set before open because the input is
// configured when the box creates it.
TEST_F(ChatScreenCommentBoxTest, TheInputTakes275CharactersAndOneLineOnlyOnAndroid22) {
    struct Case {
        const char* device;
        const char* osVersion;
        bool multiline;
    };
    for (const Case& c : {Case{"iphone", "14.4.1", true}, Case{"android", "30", true}, Case{"android", "22", false}}) {
        DeviceProfileScope device(c.device);
        fakes.deviceCapabilities->osVersion = c.osVersion;
        open(gameWith("OK"));
        ASSERT_TRUE(input()) << c.device;
        EXPECT_EQ(input()->isMultiline, c.multiline) << c.device << " " << c.osVersion;
        EXPECT_EQ(input()->limit, ChatScreenCommentBox::MAX_CHARS);
        EXPECT_EQ(input()->returnKey, "go");
        EXPECT_TRUE(input()->correct) << "auto-correction on";
        EXPECT_FALSE(box->getNativeText()->blurOnClickOut());
        // Closes the box while its device profile is still in force; the profile object ends with
        // the loop body.
        close();
    }
}

// The native text does not blur by itself on outside clicks, so the box decides which taps end
// typing. Its own parts, the input included, must not count as outside.
TEST_F(ChatScreenCommentBoxTest, OnlyTapsOutsideTheBoxCloseTheKeyboard) {
    open(gameWith("OK"));
    startTyping();
    ASSERT_EQ(current(), "KeyboardUpState");
    tap(barPart("box"));
    EXPECT_EQ(current(), "KeyboardUpState") << "a tap in the input box";
    tap(std::dynamic_pointer_cast<DisplayObject>(box->getNativeText()));
    EXPECT_EQ(current(), "KeyboardUpState") << "a tap on the input";
    // A sprite beside the box on the stage, so the click comes from outside the box's own
    // children.
    auto elsewhere = std::make_shared<Sprite>();
    stage->addChild(elsewhere);
    tap(elsewhere);
    EXPECT_EQ(current(), "KeyboardDownState");
    EXPECT_FALSE(stage->focus()) << "the keyboard closed";
    tap(barPart("photoButton"));
    EXPECT_EQ(current(), "PhotoPanelState") << "the photo button is no tap outside";
    EXPECT_TRUE(box->photoPanel()->visible());
    tap(barPart("textButton"));
    EXPECT_EQ(current(), "KeyboardUpState");
}

// The box is set up by hand, in the order open uses, because it needs a listener that records
// repositionList.
TEST_F(ChatScreenCommentBoxTest, TheScreenHearsTheRoomTheBarTakes) {
    struct Room : RecordingSendListener {
        void repositionList(double room) override { rooms.push_back(room); }
        std::vector<double> rooms;
    } room;
    pvpStatus = gameWith("OK");
    box = std::make_shared<ChatScreenCommentBox>(pvpStatus, &room);
    stage->addChild(box);
    box->getCurrentState();
    ASSERT_FALSE(room.rooms.empty());
    EXPECT_DOUBLE_EQ(room.rooms.back(), box->chatBox()->getChildByName("background")->height()) << "from the bar's top to the bottom";
    // Remembers the number of notices so far; evaluating the state and refreshing the input must
    // not add one while the bar stays where it is.
    const std::size_t told = room.rooms.size();
    box->getCurrentState();
    box->refreshNativeText();
    EXPECT_EQ(room.rooms.size(), told) << "an unmoved bar tells nothing again";
}

}  // namespace
}  // namespace qx::test

namespace qx::test {
namespace {

// The installed place is global and must belong to the living box: it has to survive the change to
// typing and back, and be withdrawn when the box is dropped, or later readers would find a state
// that is gone.
TEST_F(ChatScreenCommentBoxTest, TheKeyboardDownPlaceIsKnownWhileTheBoxLives) {
    open(gameWith("OK"));
    startTyping();
    tap(stage);
    ASSERT_EQ(current(), "KeyboardDownState");
    IKeyboardDownState* place = IKeyboardDownState::installed();
    ASSERT_TRUE(place) << "installed also after the typing state was made";
    ASSERT_TRUE(place->keyboardDownPosition());
    EXPECT_EQ(*place->keyboardDownPosition(), input()->port) << "the input's viewport with the keyboard down";
    close();
    EXPECT_FALSE(IKeyboardDownState::installed());
}

}  // namespace
}  // namespace qx::test
