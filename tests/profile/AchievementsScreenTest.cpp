/*
 * Tests the achievements list at two depths. Slots made straight from the clip library are filled
 * through the static fillSlot, which needs no screen, to check texts and pictures. Whole screens
 * are then shown to check when a list is taken over, where its slots are placed, how far it
 * scrolls and, on Android, which slots are visible. The screen tests read positions from the slots
 * themselves, so they hold for whatever height the slot clip has.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/display/Bitmap.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/TextField.h"
#include "platform/clips/ClipLibrary.h"
#include "profile/AchievementsFixture.h"
#include "ui/helpers/MoreHeader.h"
#include "ui/navigation/scroll/ScrollController.h"

namespace qx::test {
namespace {

// The achievements list and its slots, in English on a phone.
class AchievementsScreenTest : public AchievementsFixture {
protected:
    explicit AchievementsScreenTest(const char* device = nullptr) : AchievementsFixture(device) {}

    static std::string text(MovieClip& slot, const std::string& path) {
        auto field = slot.getDescendantAs<TextField>(path);
        return field ? field->text() : "<none>";
    }
    // Null when the path is missing or is not a container. The pointer owns nothing: it is valid
    // while the slot keeps the child.
    static DisplayObjectContainer* picture(MovieClip& slot) {
        return dynamic_cast<DisplayObjectContainer*>(slot.getDescendant("image.imageContainer").get());
    }
    // Levels repeat from 0 to 4 and the progress is the index, so entry 7 is level 2 with 7 of 10.
    // From entry 11 on the progress exceeds the goal.
    static Value many(int count) {
        Value list = Value::list();
        for (int i = 0; i < count; ++i) list.push(level("ACHIEVEMENT_DUEL", i % 5, i, 10));
        return list;
    }
};

TEST_F(AchievementsScreenTest, ASlotShowsTheTitleDescriptionAndProgressOfItsAchievement) {
    struct Case {
        const char* what;
        Value achievement;
        const char* percent;
        const char* progress;
        double pictureAlpha;
    };
    // The percentage is progress over goal, cut and not rounded: 7 of 20 gives 35, 2 of 3 gives
    // 66.67 and shows 66. A goal of 0 must give 0% without a division. Uncounted levels show their
    // best value, and levels that are earned or not started show neither text.
    const std::vector<Case> cases = {
        {"counted", level("ACHIEVEMENT_DUEL", 1, 7, 20), "35%", "7/20", 0.2},
        {"a goal of 0", level("ACHIEVEMENT_DUEL", 1, 7, 0), "0%", "7/0", 0.2},
        {"fractions cut off", level("ACHIEVEMENT_DUEL", 1, 2, 3), "66%", "2/3", 0.2},
        {"a best value", level("ACHIEVEMENT_HIGHSCORE", 2, 640, 700, false), "", "Best: 640", 0.2},
        {"not started", level("ACHIEVEMENT_DUEL", 3, 0, 100, true, false, false), "", "", 0.2},
        {"earned", level("ACHIEVEMENT_DUEL", 0, 1, 1, true, true, false), "", "", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MovieClipPtr slot = ClipLibrary::instance().create(AchievementsScreen::SLOT_LINKAGE);
        ASSERT_TRUE(slot);
        AchievementsScreen::fillSlot(*slot, c.achievement);
        EXPECT_EQ(text(*slot, "image.percent"), c.percent);
        EXPECT_EQ(text(*slot, "progress"), c.progress);
        auto image = std::dynamic_pointer_cast<MovieClip>(slot->getChildByName("image"));
        // The label is the locked one in each case, the earned one included; the picture's alpha
        // is what sets an earned level apart, 1 against 0.2.
        EXPECT_EQ(image->currentFrameLabel(), AchievementsScreen::LOCKED_LABEL);
        ASSERT_TRUE(picture(*slot));
        EXPECT_DOUBLE_EQ(picture(*slot)->alpha(), c.pictureAlpha);
    }
}

TEST_F(AchievementsScreenTest, TheDescriptionTakesTheValueAndThePictureComesFromTheBuiltInSet) {
    MovieClipPtr slot = ClipLibrary::instance().create(AchievementsScreen::SLOT_LINKAGE);
    // Levels count from 0, so level 4 is titled "V". The number in the description is the level's
    // value, which the helper fills from the goal: 500, not the progress of 12.
    Value achievement = level("ACHIEVEMENT_DUEL", 4, 12, 500, true, false, true, "duel3.png");
    AchievementsScreen::fillSlot(*slot, achievement);
    EXPECT_EQ(text(*slot, "title"), "Duelist: V");
    EXPECT_EQ(text(*slot, "description"), "Games played: 500");
    ASSERT_EQ(picture(*slot)->numChildren(), 1);
    auto bitmap = std::dynamic_pointer_cast<Bitmap>(picture(*slot)->getChildAt(0));
    ASSERT_TRUE(bitmap);
    EXPECT_DOUBLE_EQ(bitmap->width(), AchievementsScreen::PICTURE_SIZE);
    EXPECT_DOUBLE_EQ(bitmap->height(), AchievementsScreen::PICTURE_SIZE);
    EXPECT_TRUE(bitmap->smoothing());

    // A name without a built-in picture leaves the place empty; a reused slot loses its picture.
    AchievementsScreen::fillSlot(*slot, level("ACHIEVEMENT_DUEL", 0, 1, 10, true, false, true, "mystery.png"));
    EXPECT_EQ(picture(*slot)->numChildren(), 0);
    EXPECT_EQ(text(*slot, "description"), "Games played: 10");
}

TEST_F(AchievementsScreenTest, AListThatArrivesBeforeTheTransitionEndsShowsWhenItEnds) {
    auto screen = std::make_shared<AchievementsScreen>(Value::object({{"profileId", "7"}}));
    // The list comes before the screen is shown, so the screen has to keep it and build no slots
    // until its transition ends.
    screen->setAchievementsList(many(3));
    EXPECT_TRUE(screen->slots().empty());
    show(screen);
    EXPECT_FALSE(screen->wheel());
    ASSERT_EQ(screen->slots().size(), 3u);
    // One slot's height plus the gap is the step from slot to slot, so the third slot lies two
    // steps below the first.
    const double pitch = screen->slots()[0]->height() + AchievementsScreen::SLOT_GAP;
    EXPECT_DOUBLE_EQ(screen->slots()[0]->y(), AchievementsScreen::PADDING_LIST_TOP);
    EXPECT_DOUBLE_EQ(screen->slots()[2]->y(), AchievementsScreen::PADDING_LIST_TOP + 2 * pitch);

    // A later list replaces the slots and scrolls down to 50 below its end; something that is
    // not a list changes nothing.
    screen->setAchievementsList(many(12));
    ASSERT_EQ(screen->slots().size(), 12u);
    ASSERT_TRUE(screen->scroll());
    EXPECT_FALSE(screen->scroll()->horizontalScrollingEnabled());
    const auto area = screen->scroll()->contentRect();
    ASSERT_TRUE(area);
    const auto& last = screen->slots().back();
    // Measured from the top of the first slot to the bottom of the last, so the padding above the
    // list is not part of it.
    const double listHeight = last->y() + last->height() - screen->slots()[0]->y();
    EXPECT_NEAR(area->height, listHeight + AchievementsScreen::SCROLL_PADDING, 1);
    screen->setAchievementsList(Value("oops"));
    EXPECT_EQ(screen->slots().size(), 12u);
    EXPECT_EQ(screen->getTrackingName(), "achievements");
}

class AchievementsScreenAndroidTest : public AchievementsScreenTest {
protected:
    AchievementsScreenAndroidTest() : AchievementsScreenTest("android") {}
};

TEST_F(AchievementsScreenAndroidTest, OnAndroidOnlyTheSlotsNearTheWindowAreVisible) {
    auto screen = std::make_shared<AchievementsScreen>(Value("7"));
    show(screen);
    screen->setAchievementsList(many(40));
    frames(2);
    const auto& slots = screen->slots();
    ASSERT_EQ(slots.size(), 40u);
    const double pitch = slots[0]->height() + AchievementsScreen::SLOT_GAP;
    // The height below the header, divided by the content's scale to get the units in which the
    // slots are placed.
    const double window = (UIUtils::stageHeight() - screen->header()->y() - screen->header()->height()) /
                          screen->content()->scaleY();
    const auto expectWindowAt = [&](double top) {
        for (std::size_t i = 0; i < slots.size(); ++i) {
            // The visible range reaches one step beyond the window at both ends. With the window
            // at 20 steps, slot 19 still counts, since its y plus one step reaches 20 steps, while
            // slot 0 is far above.
            const bool near = slots[i]->y() + pitch >= top && slots[i]->y() + slots[i]->height() - pitch <= top + window;
            EXPECT_EQ(slots[i]->visible(), near) << "slot " << i << " window at " << top;
        }
    };
    expectWindowAt(0);
    EXPECT_FALSE(slots[39]->visible());
    screen->scroll()->scrollToXY(0, 20 * pitch);
    frames(2);
    // The window is taken from the position the scroller reports after two frames, not from the
    // one asked for.
    expectWindowAt(screen->scroll()->scrollPosition().y);
    EXPECT_FALSE(slots[0]->visible());
    EXPECT_TRUE(slots[22]->visible());
}

}  // namespace
}  // namespace qx::test
