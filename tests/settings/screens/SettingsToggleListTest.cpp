/*
 * Builds toggle lists on the stage and drives them with taps, swipes and the back key, comparing
 * what the callbacks recorded with what the switches and rows show. The list helper wires a view
 * builder to two recorders, one for toggles as "NAME=on" or "NAME=off" and one counting backs.
 * Time moves only when a test advances the loop, so animation and blocking periods can be checked
 * exactly. The last test leaves the view aside and checks how the settings data reads the player
 * record.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"
#include "settings/AdvancedSettingsData.h"
#include "settings/screens/SettingsScreensFixture.h"
#include "settings/screens/SettingsViewBuilder.h"
#include "settings/screens/SliderView.h"
#include "platform/display/KeyboardEvent.h"
#include "platform/display/TransformGestureEvent.h"
#include "ui/NativeApplicationBackButtonUtil.h"

namespace qx::test {
namespace {

// A list of settings on the stage, recording toggles and backs.
class SettingsToggleListTest : public SettingsScreensFixture {
protected:
    // Leaves the list on the stage after two frames. A test that builds a second one removes the
    // first itself, so that the two don't overlap under the taps.
    std::shared_ptr<SettingsViewBuilder> list(std::vector<SettingsValuePtr> values) {
        auto built = std::make_shared<SettingsViewBuilder>(
            "GAMEPLAY_TITLE", std::move(values), [this](Event&) { ++backs; },
            [this](SettingsValue& value, SliderView&) { toggles.push_back(value.getName() + "=" + (value.getValue() ? "on" : "off")); });
        stage->addChild(built);
        frames(2);
        return built;
    }
    // Without a description the key is nullopt rather than an empty text, which makes the row drop
    // its description field.
    static SettingsValuePtr value(const std::string& name, bool on, bool described = true) {
        return std::make_shared<SettingsValue>(name, on, "SOUND_EFFECT",
                                               described ? std::optional<std::string>("OPPONENT_ANSWER_DESC") : std::nullopt);
    }

    std::vector<std::string> toggles;
    int backs = 0;
};

TEST_F(SettingsToggleListTest, ATapFlipsTheSwitchOnceAndAnimatesToItsFrame) {
    auto built = list({value("SOUND", true)});
    SliderView* slider = built->slider("SOUND");
    ASSERT_TRUE(slider);
    EXPECT_EQ(slider->clip()->currentLabel(), SliderView::ON);
    tap(slider->clip());
    // The callback has already run when the tap returns, before any frame of the animation.
    EXPECT_EQ(toggles, std::vector<std::string>{"SOUND=off"});
    // 15 frames of 17 ms are 255 ms, just past the 200 ms animation.
    frames(15);
    EXPECT_EQ(slider->clip()->currentLabel(), SliderView::OFF) << "after the 0.2 s animation";
    tap(slider->clip());
    EXPECT_EQ(toggles, (std::vector<std::string>{"SOUND=off", "SOUND=on"}));
}

TEST_F(SettingsToggleListTest, ASwipeFlipsOnceAndBlocksTogglesForHalfASecond) {
    auto built = list({value("SOUND", true)});
    SliderView* slider = built->slider("SOUND");
    ASSERT_TRUE(slider);
    int otherSwipeHandlers = 0;
    Lifetime owner;
    // Stands for any other swipe handler on the stage. It has to stay at 0 for a swipe on the
    // switch and count 1 for the later swipe on the header, which shows that only the switch keeps
    // a swipe to itself.
    stage->addEventListener(TransformGestureEvent::GESTURE_SWIPE, [&] { ++otherSwipeHandlers; }, owner);
    swipe(slider->clip());
    EXPECT_EQ(toggles, std::vector<std::string>{"SOUND=off"});
    EXPECT_EQ(otherSwipeHandlers, 0) << "the swipe is not passed on";
    EXPECT_TRUE(slider->isBlocked());
    // Taps come at 0, 300 and 550 ms after the swipe. The first two fall within the 500 ms block
    // and are dropped rather than queued, so the third flips from off to on.
    tap(slider->clip());
    loop().advance(300);
    tap(slider->clip());
    EXPECT_EQ(toggles, std::vector<std::string>{"SOUND=off"}) << "taps within 0.5 s change nothing";
    loop().advance(250);
    tap(slider->clip());
    EXPECT_EQ(toggles, (std::vector<std::string>{"SOUND=off", "SOUND=on"}));
    // A swipe that starts elsewhere leaves the switch alone.
    swipe(built->header());
    EXPECT_EQ(otherSwipeHandlers, 1);
    EXPECT_EQ(toggles.size(), 2u);
}

TEST_F(SettingsToggleListTest, SetValueShowsTheFrameWithoutCallingBack) {
    auto built = list({value("SOUND", true)});
    SliderView* slider = built->slider("SOUND");
    ASSERT_TRUE(slider);
    // Changes both the value and the frame at once: no frames are run before the checks, and the
    // toggle callback stays silent.
    slider->setValue(false);
    EXPECT_FALSE(slider->value()->getValue());
    EXPECT_EQ(slider->clip()->currentLabel(), SliderView::OFF);
    EXPECT_TRUE(toggles.empty());
    // After cleanUp the clip is still on the stage and can be tapped, but it no longer reports
    // anything.
    slider->cleanUp();
    tap(slider->clip());
    EXPECT_TRUE(toggles.empty()) << "cleaned up";
}

TEST_F(SettingsToggleListTest, RowsStackWithSeparatorsBetweenAndTheFooterBelow) {
    auto one = list({value("ONLY", true)});
    EXPECT_EQ(one->rows().size(), 1u);
    EXPECT_TRUE(one->separators().empty()) << "one row, no separator";
    stage->removeChild(one.get());

    SettingsValuePtr described = value("LONG", true);
    int processed = 0;
    // Called with the description's field and its translation key. Only this one of the three
    // values has the hook, so a count of 1 means that it ran once while the list was built.
    described->customTextProcessing = [&](const std::shared_ptr<TextField>& field, const std::string& key) {
        EXPECT_TRUE(field);
        EXPECT_EQ(key, "OPPONENT_ANSWER_DESC");
        ++processed;
    };
    auto built = list({value("SHORT", false, false), described, value("THIRD", true)});
    ASSERT_EQ(built->rows().size(), 3u);
    ASSERT_EQ(built->separators().size(), 2u);
    EXPECT_EQ(processed, 1);
    const auto shortRow = built->row("SHORT");
    const auto longRow = built->row("LONG");
    ASSERT_TRUE(shortRow && longRow);
    EXPECT_FALSE(shortRow->getChildByName("description")) << "removed without a description key";
    EXPECT_LT(shortRow->height(), longRow->height());
    EXPECT_EQ(shortRow->y(), SettingsViewBuilder::FIRST_ROW_TOP);
    const auto& separator = built->separators()[0];
    // Separators have 30 units of space above and below. A row ending at 200 puts a separator at
    // 230, and if that is 2 high, the next row starts at 262.
    EXPECT_DOUBLE_EQ(separator->y(), shortRow->y() + shortRow->getBounds(built->content().get()).height + 30);
    EXPECT_DOUBLE_EQ(longRow->y(), separator->y() + separator->height() + 30);
    EXPECT_EQ(separator->width(), shortRow->width());
    // The title: the translation in upper case.
    EXPECT_EQ(built->header()->headerText()->text(), "GAMEPLAY");

    auto footer = std::make_shared<Sprite>();
    built->addFooter(footer);
    const auto last = built->row("THIRD");
    EXPECT_EQ(footer->parent(), built->content().get()) << "scrolled with the rows";
    // The footer follows the last row directly, without the 30 units that surround a separator.
    EXPECT_DOUBLE_EQ(footer->y(), last->y() + last->getBounds(built->content().get()).height);
}

// A description that its drawn column wraps runs on under the switch to the switch's right edge
// where it then takes fewer lines, starting clear below the switch; one that fits its column, or
// would take as many lines, keeps the column as drawn.
TEST_F(SettingsToggleListTest, ADescriptionRunsOnUnderTheSwitchWhereItTakesFewerLines) {
    // The text to set, whether the description should leave its column, and the number of lines it
    // should end up with.
    struct Case {
        const char* text;
        bool widened;
        int lines;
    };
    // The second text stays in the column with two lines because the full width would not save
    // one. The fourth also ends with two lines but is widened, so its column alone would need at
    // least three.
    const Case cases[] = {
        {"Plays the sounds.", false, 1},
        {"Other players see when you are playing with them.", false, 2},
        {"Let players you don't know chat with you.", true, 1},
        {"Other players see when you are playing and can send you a game at once.", true, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        SettingsValuePtr described = value("ROW", true);
        const std::string text = c.text;
        // Replaces the translated description, so the wrapping is judged on the case's own
        // sentence.
        described->customTextProcessing = [text](const std::shared_ptr<TextField>& field, const std::string&) {
            field->setText(text);
        };
        auto built = list({described});
        const auto row = built->row("ROW");
        ASSERT_TRUE(row);
        const auto description = row->getDescendantAs<TextField>("description");
        const auto slider = row->getChildByName("slider");
        ASSERT_TRUE(description && slider);
        // Taken in the row's coordinates, so that its edges can be compared with the description's
        // position and width.
        const Rectangle sw = slider->getBounds(row.get());
        EXPECT_EQ(description->numLines(), c.lines);
        if (c.widened) {
            EXPECT_DOUBLE_EQ(description->x() + description->width(), sw.right());
            EXPECT_GE(description->y(), sw.bottom() + 4) << "clear below the switch";
        } else {
            // 420 wide at y 54 is the column as drawn, untouched by the layout.
            EXPECT_DOUBLE_EQ(description->width(), 420);
            EXPECT_DOUBLE_EQ(description->y(), 54);
        }
        stage->removeChild(built.get());
    }
}

TEST_F(SettingsToggleListTest, TheBackButtonAndTheBackKeyCallBack) {
    // Switches the back key handling on before the list is built, so the list can register its
    // callback.
    NativeApplicationBackButtonUtil::initBackButtonForAndroid(true);
    auto built = list({value("SOUND", true)});
    tap(built->header()->backButton());
    EXPECT_EQ(backs, 1);
    // The key event goes straight to the handler and reaches the same callback as the header's
    // button, which takes the count from 1 to 2.
    NativeApplicationBackButtonUtil::onKeyDown(
        std::make_shared<KeyboardEvent>(KeyboardEvent::KEY_DOWN, NativeApplicationBackButtonUtil::KEY_CODE_BACK));
    EXPECT_EQ(backs, 2);
    // Taking the list off the stage must also unregister it, because the callback is held
    // statically and would outlive the list.
    stage->removeChild(built.get());
    EXPECT_FALSE(NativeApplicationBackButtonUtil::hasBackCallback()) << "gone with the list";
}

TEST_F(SettingsToggleListTest, TheStartingValuesComeFromThePlayerRecord) {
    // Set before the data object is built. chatFiltered works inverted: true here means that
    // chatting with strangers is off.
    player->getLocalSettings().chatFiltered = true;
    player->getLocalSettings().soundsFX = false;
    player->getLocalSettings().userOnlineStatusShown = false;
    const AdvancedSettingsData data(player);
    EXPECT_TRUE(data.quizPreloadingEnabled()) << "never set";
    EXPECT_TRUE(data.shouldShowWeeklyMatchup()) << "unset";
    EXPECT_FALSE(data.chatWithStrangerEnabled());
    EXPECT_FALSE(data.hasSoundFX());
    EXPECT_FALSE(data.showOnlineStatusEnabled());
    EXPECT_TRUE(data.isChatSettingActivated() && data.isUserLocationActivated());
    // These changes come after the data object was built and separate two kinds of values. Quiz
    // preloading and sound effects follow the record at once, while the weekly matchup keeps the
    // value it had at construction.
    player->setFlag("quizPreloadingEnabled", Value(false));
    player->getLocalSettings().soundsFX = true;
    EXPECT_FALSE(data.quizPreloadingEnabled());
    EXPECT_TRUE(data.hasSoundFX()) << "read live";
    player->setFlag("shouldShowWeeklyMatchup", Value(false));
    EXPECT_TRUE(data.shouldShowWeeklyMatchup()) << "taken once";
}

}  // namespace
}  // namespace qx::test
