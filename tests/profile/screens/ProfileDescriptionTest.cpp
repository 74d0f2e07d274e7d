/*
 * Checks a block that shows at most the first three laid-out lines of a text and switches between
 * the short and the full form on a tap. The fixture gives it an existing text field and a fade
 * clip: the field stays in its panel, while the clip is taken out and shown inside the block only
 * when text is cut. render() sets a new message and starts it collapsed, and each toggle is
 * reported through a callback that the tests count. A last fixture runs on a device where a bitmap
 * replaces the visible field and receives the taps.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/display/Bitmap.h"
#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"
#include "profile/BlockReportFixture.h"
#include "profile/screens/ProfileDescription.h"

namespace qx::test {
namespace {

// A description block over a wrapping 300 px field of a panel, with a fade clip, counting its
// updates; on the plain iPhone profile unless a test says otherwise.
class ProfileDescriptionTest : public BlockReportFixture {
protected:
    // The default device is "android", on which these tests read the shown text from the field
    // itself; the derived fixture passes "iphone" to get the picture instead.
    explicit ProfileDescriptionTest(const char* device = "android") : BlockReportFixture(device) {
        panel = std::make_shared<Sprite>();
        stage->addChild(panel);
        field = std::make_shared<TextField>();
        TextFormat format;
        format.font = "Museo Sans Rounded 500";
        format.size = 24;
        field->setDefaultTextFormat(format);
        field->setWordWrap(true);
        field->setMultiline(true);
        // With word wrap on, this width decides where lines break, and so what counts as the
        // fourth line of a text without line ends.
        field->setWidth(300);
        field->setX(30);
        field->setY(400);
        panel->addChild(field);
        gradient = std::make_shared<Sprite>();
        gradient->graphics().beginFill(0xFFFFFF);
        gradient->graphics().drawRect(0, 0, 300, 60);
        gradient->graphics().endFill();
        gradient->setName("descriptionGradient");
        // The clip starts as a child of the panel, which makes its removal by the block's
        // constructor visible to the first test.
        panel->addChild(gradient);
        block = std::make_shared<ProfileDescription>(field, gradient, [this] { ++updates; });
        panel->addChild(block);
    }

    // Both conditions are needed, as the clip can be hidden by its flag or by being detached from
    // the block.
    bool gradientShown() const { return gradient->parent() == block.get() && gradient->visible(); }

    std::shared_ptr<Sprite> panel;
    std::shared_ptr<TextField> field;
    std::shared_ptr<Sprite> gradient;
    std::shared_ptr<ProfileDescription> block;
    int updates = 0;
};

TEST_F(ProfileDescriptionTest, TheFadeClipLeavesItsParentHiddenAndTheFieldSizesFromTheLeft) {
    EXPECT_EQ(gradient->parent(), nullptr);
    EXPECT_FALSE(gradient->visible());
    EXPECT_EQ(field->autoSize(), TextAutoSize::Left);
    EXPECT_FALSE(block->visible());
}

// For each message: whether the block is visible at all, whether the text is cut, and the exact
// text left in the field.
struct DescriptionCase {
    const char* name;
    std::string message;
    bool described;
    bool cut;
    std::string shown;
};

// Lines end at "\n" here, so the layout's line starts are plain to read.
TEST_F(ProfileDescriptionTest, ATextOfMoreThanThreeLinesIsCutWhereTheFourthLineStarts) {
    // In "one\ntwo\nthree\nfour" the fourth line starts at offset 14, and the line end before it
    // is dropped too, leaving 13 characters. The last three rows would break a cut that searches
    // for the fourth line's text: "la" and the empty line match at offset 0, and "tai" matches at
    // offset 4 inside "mountain".
    const std::vector<DescriptionCase> cases = {
        {"empty", "", false, false, ""},
        {"one line", "Hello", true, false, "Hello"},
        {"exactly three lines", "one\ntwo\nthree", true, false, "one\ntwo\nthree"},
        {"four lines", "one\ntwo\nthree\nfour", true, true, "one\ntwo\nthree"},
        {"a fourth line that repeats the first", "la\nla\nla\nla\nfin", true, true, "la\nla\nla"},
        {"an empty fourth line", "one\ntwo\nthree\n\nfive", true, true, "one\ntwo\nthree"},
        {"a fourth line found inside the first", "mountain\nb\nc\ntai", true, true, "mountain\nb\nc"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        block->render(c.message);
        EXPECT_EQ(block->visible(), c.described);
        EXPECT_EQ(block->isCut(), c.cut);
        // A fresh render is never expanded, so collapsed and cut agree here; they part only after
        // a tap.
        EXPECT_EQ(block->isCollapsed(), c.cut);
        EXPECT_EQ(field->text(), c.shown);
        EXPECT_EQ(gradientShown(), c.cut);
        if (c.cut) { EXPECT_DOUBLE_EQ(gradient->y(), ProfileDescription::GRADIENT_Y); }
        EXPECT_EQ(block->fullMessage(), c.message);
    }
}

TEST_F(ProfileDescriptionTest, AWrappedTextKeepsItsFirstThreeLaidOutLines) {
    // Every wrapped line is the same word group, so the fourth line's text occurs at the start.
    std::string message;
    // Eight groups of 15 characters make 120, which has to wrap to more than three lines at this
    // width.
    for (int i = 0; i < 8; ++i) message += "music quiz fan ";
    block->render(message);
    ASSERT_TRUE(block->isCut());
    // The whole message goes back into the field so its own layout tells where line index 3, the
    // fourth line, begins. The second render then undoes this and must cut at that same offset.
    field->setText(message);
    ASSERT_GT(field->numLines(), 3);
    const std::string expected = message.substr(0, static_cast<std::size_t>(field->getLineOffset(3)));
    block->render(message);
    EXPECT_EQ(field->text(), expected);
    EXPECT_EQ(field->numLines(), 3);
}

TEST_F(ProfileDescriptionTest, TapsToggleOnlyACutText) {
    block->render("one\ntwo\nthree");
    // A text of three lines has nothing to expand, so the tap neither changes it nor calls back.
    tap(field);
    EXPECT_EQ(updates, 0);
    EXPECT_EQ(field->text(), "one\ntwo\nthree");

    block->render("one\ntwo\nthree\nfour");
    tap(field);
    EXPECT_EQ(updates, 1);
    EXPECT_FALSE(block->isCollapsed());
    EXPECT_EQ(field->text(), "one\ntwo\nthree\nfour");
    EXPECT_FALSE(gradientShown());
    // Expanding also returns the hidden clip to 0, so it does not stay at the lower position it
    // has while the text is cut.
    EXPECT_DOUBLE_EQ(gradient->y(), 0);

    // The field is not a child of the block, so taps on the block are checked separately; they
    // toggle in the same way.
    tap(block);
    EXPECT_EQ(updates, 2);
    EXPECT_TRUE(block->isCollapsed());
    EXPECT_EQ(field->text(), "one\ntwo\nthree");
    EXPECT_TRUE(gradientShown());

    // A tap on the fade reaches the block as a whole.
    gradient->dispatchEvent(std::make_shared<MouseEvent>(MouseEvent::CLICK, true));
    // The click was sent to the clip as a bubbling event and is handled by the block, its parent.
    // The count rises from 2 to 3, so it is handled once.
    EXPECT_EQ(updates, 3);
    EXPECT_FALSE(block->isCollapsed());

    // A new render starts collapsed from the whole message.
    block->render("a\nb\nc\nd\ne");
    // The text was expanded before this render, so the expanded state does not carry over to a new
    // message.
    EXPECT_TRUE(block->isCollapsed());
    EXPECT_EQ(field->text(), "a\nb\nc");
    block->render("");
    EXPECT_FALSE(block->visible());
    EXPECT_FALSE(gradientShown());
    // With an empty message the block is hidden, but the field still lies in the panel, and a tap
    // on it must not count.
    tap(field);
    EXPECT_EQ(updates, 3);
}

TEST_F(ProfileDescriptionTest, PositionReadsTheFieldAndMovesBoth) {
    block->render("Hello");
    EXPECT_DOUBLE_EQ(block->x(), 30);
    EXPECT_DOUBLE_EQ(block->y(), 400);
    // The qualified call reads the sprite's own position, which has to keep step with the field's;
    // otherwise the fade would be drawn away from the text.
    EXPECT_DOUBLE_EQ(block->Sprite::y(), 400);
    block->setY(520);
    EXPECT_DOUBLE_EQ(field->y(), 520);
    EXPECT_DOUBLE_EQ(block->Sprite::y(), 520);
    EXPECT_DOUBLE_EQ(block->y(), 520);
}

class ProfileDescriptionOnIosTest : public ProfileDescriptionTest {
protected:
    ProfileDescriptionOnIosTest() : ProfileDescriptionTest("iphone") {}
};

TEST_F(ProfileDescriptionOnIosTest, TheTextIsDrawnAsAPictureThatTakesTheTaps) {
    block->render("one\ntwo\nthree\nfour");
    ASSERT_TRUE(block->bitmap());
    ASSERT_FALSE(inputs.made.empty());
    // The picture is made from the shortened text, not from the whole message.
    EXPECT_EQ(inputs.last().text(), "one\ntwo\nthree");
    EXPECT_EQ(inputs.last().fontSize(), 24);
    EXPECT_FALSE(field->visible());
    EXPECT_EQ(block->bitmap()->parent(), block.get());
    // The picture is 15 wider than the field's rounded-up width, so a field of 300 gives 315.
    EXPECT_EQ(block->bitmap()->width(), std::ceil(field->width()) + 15);
    EXPECT_DOUBLE_EQ(block->Sprite::x(), field->x());

    // The field is invisible here, so the click goes to the bitmap and has to toggle the block
    // from there.
    block->bitmap()->dispatchEvent(std::make_shared<MouseEvent>(MouseEvent::CLICK, true));
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(inputs.last().text(), "one\ntwo\nthree\nfour");
    // One picture at a time.
    int pictures = 0;
    // The toggle has made a second picture, so a count of 1 means the first was removed.
    for (int i = 0; i < block->numChildren(); ++i)
        if (std::dynamic_pointer_cast<Bitmap>(block->getChildAt(i))) ++pictures;
    EXPECT_EQ(pictures, 1);
}

}  // namespace
}  // namespace qx::test
