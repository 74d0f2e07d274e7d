/*
 * Checks the two in-game message bubbles: how their text is cut, how wide their parts are when
 * expanded and collapsed, and when a message with an emoji becomes a picture. The fixture sets up
 * the stage, the language and the fonts, and the tests then move the loop frame by frame to let
 * the width tweens and the delayed collapse happen. Sizes are read from the named parts of the
 * bubble's clip and not from the bubble as a whole. The emoji test also swaps the globally
 * installed factory for native text fields and has to remove it at the end.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "chat/ui/InGameMessageBubble.h"
#include "chat/ui/InGameMoreMessagesBubble.h"
#include "platform/DeviceProfile.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "support/CoreFixture.h"
#include "support/FakeSettingsController.h"
#include "support/FakeStageText.h"
#include "ui/IStageTextFactory.h"
#include "ui/FontManager.h"
#include "ui/UIUtils.h"
#include "ui/navigation/TranslationManager.h"
#include "ui/tween/TweenHelper.h"

namespace qx::test {
namespace {

// Both bubbles on a 640 x 1136 stage with the English texts, on a 60 frames a second loop.
class InGameMessageBubbleTest : public CoreFixture {
protected:
    // The stage and the settings are members with their own initialisers, so they are ready before
    // this body runs. The language is set before the fonts and translations are started.
    InGameMessageBubbleTest() {
        TweenHelper::init();
        loop().setFrameRate(60);
        UIUtils::setStage(stage);
        UIUtils::setStageWidth(640);
        UIUtils::setStageHeight(1136);
        settings.languageSetting = "en";
        UIUtils::setSettingsController(&settings);
        FontManager::initFonts();
        TranslationManager::instance().init();
    }
    // UIUtils was given the address of a member, which would dangle once the fixture is gone.
    ~InGameMessageBubbleTest() override { UIUtils::setSettingsController(nullptr); }

    void seconds(double s) {
        // Runs whole frames: 0.3 s is 18 and 4.1 s is 246. Adding 0.5 rounds to the nearest, so a
        // product that comes out just under a whole number does not lose a frame.
        for (int i = 0; i < static_cast<int>(s * 60 + 0.5); ++i) loop().advance(1000.0 / 60);
    }
    // A missing part gives -1, which no real width can equal, so the comparison fails instead of
    // the test crashing.
    static double widthOf(const Sprite& bubble, const char* name) {
        const auto* clip = dynamic_cast<const DisplayObjectContainer*>(bubble.getChildAt(0).get());
        auto part = clip ? clip->getChildByName(name) : nullptr;
        return part ? part->width() : -1;
    }
    // The marker tells a missing field from one that is there but empty.
    static std::string text(const MovieClipPtr& view, const char* path) {
        auto field = view ? view->getDescendantAs<TextField>(path) : nullptr;
        return field ? field->text() : "<none>";
    }

    std::shared_ptr<Stage> stage = std::make_shared<Stage>(640, 1136);
    FakeSettingsController settings;
};

TEST_F(InGameMessageBubbleTest, AMessageThatFitsIsCutAfterSixtyCharactersAndOneTooLongIsCutByTheFitOnly) {
    // The lengths are 40, 75 and 330 characters: under the limit, over it but fitting the field,
    // and too long for the field.
    std::string forty, seventyFive;
    for (int i = 0; i < 10; ++i) forty += "abc ";
    for (int i = 0; i < 25; ++i) seventyFive += "ab ";
    std::string tooLong;
    for (int i = 0; i < 30; ++i) tooLong += "wide words ";
    EXPECT_EQ(InGameMessageBubble(forty).message(), forty);
    // Twenty times "ab " and the dots, 63 characters in all.
    EXPECT_EQ(InGameMessageBubble(seventyFive).message(), seventyFive.substr(0, 60) + "...");
    const std::string fitted = InGameMessageBubble(tooLong).message();
    ASSERT_GE(fitted.size(), 3u);
    EXPECT_EQ(fitted.substr(fitted.size() - 3), "...");
    EXPECT_NE(fitted, tooLong.substr(0, 60) + "...") << "the fit's cut, not a second one";
    // Multi-byte characters are never split.
    const std::string accents = seventyFive.substr(0, 59) + "éé" + seventyFive.substr(0, 20);
    // The limit falls between the two accented letters: 59 plain ones and the first é make 60.
    // Counted in bytes, the cut would go through the middle of that é, which takes two bytes in
    // UTF-8.
    EXPECT_EQ(InGameMessageBubble(accents).message(), seventyFive.substr(0, 59) + "é...");
}

TEST_F(InGameMessageBubbleTest, TheSingleBubbleCollapsesAndAnExpansionCollapsesAgainLater) {
    auto bubble = std::make_shared<InGameMessageBubble>("see you at the next round");
    stage->addChild(bubble);
    EXPECT_TRUE(bubble->isExpanded());
    EXPECT_EQ(widthOf(*bubble, "background"), 580);
    EXPECT_EQ(text(bubble->view(), "replyButton.textfield"), "Reply");
    bubble->collapse();
    // The state changes at once, while the widths take their time; hence the 0.3 s before
    // measuring.
    EXPECT_FALSE(bubble->isExpanded());
    seconds(0.3);
    EXPECT_EQ(widthOf(*bubble, "background"), 290);
    EXPECT_EQ(widthOf(*bubble, "maskShape"), 277);
    bubble->expand();
    seconds(0.3);
    EXPECT_TRUE(bubble->isExpanded());
    EXPECT_EQ(widthOf(*bubble, "background"), 580);
    // This call comes 0.3 s after the first. At the next check 4.4 s have passed since the first
    // call and 4.1 s since this one; at the last check, 4.5 s since this one. The collapse has to
    // fall between the two checks, counted from here.
    bubble->expand();  // a second tap: only its own collapse counts
    seconds(4.1);
    EXPECT_TRUE(bubble->isExpanded());
    seconds(0.4);
    EXPECT_FALSE(bubble->isExpanded());
    EXPECT_FALSE(bubble->mouseChildren()) << "one click target";
}

TEST_F(InGameMessageBubbleTest, TheMoreMessagesBubbleCountsTheOthersAndAShortMessageKeepsItsMinimumWidth) {
    auto bubble = std::make_shared<InGameMoreMessagesBubble>(
        Value::object({{"firstChallengeMessage", "that last song was impossible"}, {"numUnreadMessagesLeft", 1}}));
    stage->addChild(bubble);
    EXPECT_EQ(text(bubble->view(), "moreMessagesMC.moreMessagesTextfield"), "+1 more messages");
    EXPECT_EQ(text(bubble->view(), "messageTextfieldMC.messageTextfield"), "that last song was impossible");
    EXPECT_GE(bubble->minimumWidth(), InGameMoreMessagesBubble::BUBBLE_MIN_WIDTH);
    bubble->collapse();
    seconds(0.3);
    EXPECT_FALSE(bubble->isExpanded());
    // Unlike the single bubble with its fixed 290, this one shrinks to a width that depends on its
    // text and has BUBBLE_MIN_WIDTH as its lower bound.
    EXPECT_DOUBLE_EQ(widthOf(*bubble, "background"), bubble->minimumWidth());
    bubble->expand();
    seconds(0.3);
    EXPECT_EQ(widthOf(*bubble, "background"), InGameMoreMessagesBubble::BUBBLE_MAX_WIDTH);

    auto shortOne = std::make_shared<InGameMoreMessagesBubble>(
        Value::object({{"firstChallengeMessage", "gg"}, {"numUnreadMessagesLeft", 3}}));
    stage->addChild(shortOne);
    EXPECT_TRUE(shortOne->isTextShort());
    EXPECT_DOUBLE_EQ(widthOf(*shortOne, "background"), shortOne->minimumWidth());
    shortOne->collapse();
    shortOne->expand();
    // Longer than the single bubble needs to collapse by itself, so a delayed collapse would show
    // here too.
    seconds(5);
    EXPECT_TRUE(shortOne->isExpanded()) << "a short bubble never changes";
    EXPECT_DOUBLE_EQ(widthOf(*shortOne, "background"), shortOne->minimumWidth());
}

// A native field that draws nothing at all.
class InGameMessageBubbleBlankText : public FakeStageText {
public:
    // Returns true with the bitmap left untouched, so only the pixels can tell the bubble that
    // nothing was drawn.
    bool drawViewPortToBitmapData(BitmapData&) override { return true; }
};
class InGameMessageBubbleBlankTexts : public IStageTextFactory {
public:
    std::shared_ptr<IStageText> createStageText() override { return std::make_shared<InGameMessageBubbleBlankText>(); }
};

TEST_F(InGameMessageBubbleTest, OnIOSAnEmojiMessageIsDrawnAsACroppedPictureElseWrittenWithTheCuts) {
    DeviceProfileScope iphone("iphone");
    FakeStageTextFactory inputs;
    IStageTextFactory::install(&inputs);
    std::string longEmoji = "party \xF0\x9F\x8E\x89";
    // 67 characters counting the emoji as one, so a message left whole proves that the limit of 60
    // was not applied.
    for (int i = 0; i < 20; ++i) longEmoji += " go";
    auto drawn = std::make_shared<InGameMessageBubble>(longEmoji);
    stage->addChild(drawn);
    ASSERT_TRUE(drawn->bitmap());
    EXPECT_EQ(drawn->message(), longEmoji) << "no cut for a drawn message";
    // The native field serves for one drawing and is disposed straight after, with the picture
    // kept in its place.
    ASSERT_EQ(inputs.made.size(), 1u);
    EXPECT_TRUE(inputs.made[0]->disposed);
    EXPECT_LE(drawn->bitmap()->height(), 120);
    // The background is 20 higher than the picture but never above 120: a picture of 80 gives 100,
    // one of 110 gives 120. The negative y below puts the picture's top at the background's top,
    // as the bubble extends upwards from its origin.
    EXPECT_DOUBLE_EQ(drawn->expandedBackgroundHeight(), std::min(drawn->bitmap()->height() + 20, 120.0));
    EXPECT_EQ(drawn->bitmap()->y(), -drawn->expandedBackgroundHeight());
    drawn->collapse();
    seconds(0.3);
    EXPECT_EQ(drawn->bitmap()->y(), -55);

    // Nothing drawn: written as text, cut at 60 like any fitting message.
    InGameMessageBubbleBlankTexts blank;
    IStageTextFactory::install(&blank);
    std::string seventyFive = "\xF0\x9F\x8E\x89";
    // One emoji and 74 plain characters make 75 characters in 78 bytes. Cut at 60 and with the
    // dots added, 66 bytes remain.
    for (int i = 0; i < 74; ++i) seventyFive += i % 3 == 2 ? " " : "a";
    InGameMessageBubble written(seventyFive);
    EXPECT_FALSE(written.bitmap());
    EXPECT_EQ(written.message().substr(written.message().size() - 3), "...");
    EXPECT_LT(written.message().size(), seventyFive.size());

    // Off iOS the emoji message is text.
    DeviceProfileScope android("android");
    IStageTextFactory::install(&inputs);
    EXPECT_FALSE(InGameMessageBubble(longEmoji).bitmap());
    // Still the one field from the iPhone part: off iOS none is even created.
    EXPECT_EQ(inputs.made.size(), 1u);
    // The factories are locals of this test, so the global pointer is cleared before they are
    // destroyed.
    IStageTextFactory::install(nullptr);
}

}  // namespace
}  // namespace qx::test
