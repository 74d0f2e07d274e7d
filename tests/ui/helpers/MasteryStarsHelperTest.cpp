/*
 * Checks how MasteryStarsHelper turns a level, a percentage and the remaining XP into five stars.
 * Most tests build a clip in code, pass it to setup() with a MasteryItem and read frames,
 * positions and scales. Stars below the level are full, the star at the level fills up, and the
 * later ones stay empty. Further tests advance the loop through a level-up, measure the contrast
 * of real library clips and check the number's counting animation.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/clips/ClipLibrary.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Matrix.h"
#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"
#include "support/CoreFixture.h"
#include "ui/FontManager.h"
#include "ui/helpers/MasteryStarsHelper.h"
#include "ui/helpers/PercentageAnimator.h"
#include "ui/tween/TweenHelper.h"

namespace qx {
namespace {

using H = MasteryStarsHelper;

class MasteryStarsHelperTest : public test::CoreFixture {
protected:
    MasteryStarsHelperTest() { TweenHelper::init(); }

    // A stars clip of one or two frames with five stars of 132 frames, each with a note.
    static std::shared_ptr<MovieClip> starsClip(int frames = 1) {
        auto clip = std::make_shared<MovieClip>();
        clip->setTotalFrames(frames);
        for (int i = 0; i < 5; ++i) {
            auto star = std::make_shared<MovieClip>();
            // The stars share one timeline: frames up to 104 show the filling, the "completed"
            // part starts at 105, and 132 is the finished star.
            star->setTotalFrames(132);
            star->addFrameLabel("completed", 105);
            star->setName("star" + std::to_string(i));
            star->setX(H::X_POSITIONS[static_cast<std::size_t>(i)]);
            auto note = std::make_shared<MovieClip>();
            note->setTotalFrames(2);
            note->setName("note");
            // Stopped so that the note's frame changes only when the helper moves it: frame 1
            // without the number, frame 2 with it.
            note->stop();
            auto text = std::make_shared<TextField>();
            text->setName("textfield");
            TextFormat format;
            format.font = FontManager::MUSEO_500_FONT;
            // The size the number starts from; four digits bring it down to 12.
            format.size = 20;
            text->setDefaultTextFormat(format);
            note->addChild(text);
            star->addChild(note);
            clip->addChild(star);
        }
        return clip;
    }
    static std::shared_ptr<MovieClip> star(const MovieClip& clip, int i) {
        // The cast isn't checked, so it relies on the names and types that starsClip() gives its
        // children.
        return std::static_pointer_cast<MovieClip>(clip.getChildByName("star" + std::to_string(i)));
    }
    static std::shared_ptr<MovieClip> note(const MovieClip& clip, int i) {
        return std::static_pointer_cast<MovieClip>(star(clip, i)->getChildByName("note"));
    }
    static std::shared_ptr<TextField> noteText(const MovieClip& clip, int i) {
        return std::static_pointer_cast<TextField>(note(clip, i)->getChildByName("textfield"));
    }
    static std::vector<int> frames(const MovieClip& clip) {
        std::vector<int> out;
        for (int i = 0; i < 5; ++i) out.push_back(star(clip, i)->currentFrame());
        return out;
    }
    static std::vector<double> xs(const MovieClip& clip) {
        std::vector<double> out;
        // Rounding to a tenth removes the noise of floating-point sums, so positions can be
        // compared exactly with literals such as 69.1.
        for (int i = 0; i < 5; ++i) out.push_back(std::round(star(clip, i)->x() * 10) / 10);
        return out;
    }
};

TEST_F(MasteryStarsHelperTest, TheFillingStarShowsTheFrameOfTheCompletion) {
    struct Case {
        double completion;
        int config;
        int frame;
    };
    // An empty star rests on frame 1, or on frame 2 when the zero is to be shown. From there 1 %
    // gives frame 4, 50 % frame 53 and 100 % frame 104, the last one before "completed". Larger
    // values are held at 104, so 250 % can't run into the completion animation.
    const std::vector<Case> cases = {
        {0, H::NORMAL, 1}, {0, H::SHOW_ZERO_COMPLETE, 2}, {1, H::NORMAL, 4},     {40, H::NORMAL, 43},
        {50, H::NORMAL, 53}, {99, H::NORMAL, 103},       {100, H::NORMAL, 104}, {250, H::NORMAL, 104},
    };
    for (const auto& c : cases) {
        auto clip = starsClip();
        // The item holds the level, the percentage towards the next level and the XP still needed.
        // Level 1 means that star0 is full and star1 is the one filling.
        auto helper = H::setup(clip, MasteryItem(1, c.completion, 10), H::LEFT, c.config);
        EXPECT_EQ(star(*clip, 1)->currentFrame(), c.frame) << c.completion << " " << c.config;
        EXPECT_EQ(helper->currentStar(), star(*clip, 1));
    }
}

TEST_F(MasteryStarsHelperTest, LevelsClampAndTheCentredRowOpensAGapAroundTheFillingStar) {
    auto clip = starsClip();
    auto helper = H::setup(clip, MasteryItem(2, 40, 10), H::CENTER);
    EXPECT_EQ(frames(*clip), (std::vector<int>{132, 132, 43, 1, 1}));
    // At rest the stars stand at 0.1, 34.6, 69.1, 103.6 and 138.1. Star 2 is filling, so the two
    // before it move left by 10 (34.6 becomes 24.6) and the two after it move right by 10 (103.6
    // becomes 113.6).
    EXPECT_EQ(xs(*clip), (std::vector<double>{-9.9, 24.6, 69.1, 113.6, 148.1}));

    auto low = starsClip();
    // Levels are held between 0 and 5. At level 0 with 0 % no gap opens, and the five stars stay
    // empty.
    EXPECT_EQ(H::setup(low, MasteryItem(-1, 0, 6))->level(), 0);
    EXPECT_EQ(frames(*low), (std::vector<int>{1, 1, 1, 1, 1}));

    auto high = starsClip();
    auto top = H::setup(high, MasteryItem(7, 0, 0));
    EXPECT_EQ(top->level(), 5);
    // At the last level no star is left to fill, so callers have to expect a null here, and the
    // row closes up again.
    EXPECT_EQ(top->currentStar(), nullptr);
    EXPECT_EQ(frames(*high), (std::vector<int>{132, 132, 132, 132, 132}));
    EXPECT_EQ(xs(*high), (std::vector<double>{0.1, 34.6, 69.1, 103.6, 138.1}));
}

TEST_F(MasteryStarsHelperTest, AlignmentsMoveTheRowByOneOrTwoGaps) {
    struct Case {
        int align;
        int config;
        std::vector<double> offsets;  // before, at, after the filling star
    };
    // The normal gap is 10 on each side of the filling star, and 15 when that star is enlarged.
    // LEFT keeps the stars before it in place, RIGHT those after it, and CENTER shares the shift.
    // The enlarged star also moves 8 to the left to make up for its width: 15 - 8 = 7 for LEFT, -8
    // for CENTER and -15 - 8 = -23 for RIGHT.
    const std::vector<Case> cases = {
        {H::LEFT, H::NORMAL, {0, 10, 20}},     {H::CENTER, H::NORMAL, {-10, 0, 10}},
        {H::RIGHT, H::NORMAL, {-20, -10, 0}},  {H::LEFT, H::SHOW_ZERO_PERCENT_COMPLETE, {0, 7, 30}},
        {H::CENTER, H::SHOW_ZERO_PERCENT_COMPLETE, {-15, -8, 15}},
        {H::RIGHT, H::SHOW_ZERO_PERCENT_COMPLETE, {-30, -23, 0}},
    };
    for (const auto& c : cases) {
        auto clip = starsClip();
        H::setup(clip, MasteryItem(2, 50, 10), c.align, c.config);
        const auto x = xs(*clip);
        // Level 2 makes star 2 the filling one, so indices 1, 2 and 3 stand for before, at and
        // after; subtracting the resting position leaves just the offset.
        EXPECT_NEAR(x[1] - 34.6, c.offsets[0], 1e-9) << c.align << c.config;
        EXPECT_NEAR(x[2] - 69.1, c.offsets[1], 1e-9) << c.align << c.config;
        EXPECT_NEAR(x[3] - 103.6, c.offsets[2], 1e-9) << c.align << c.config;
    }
}

TEST_F(MasteryStarsHelperTest, TheMasteredLookNeedsTwoFramesAndNoLevelUp) {
    auto twoFrames = starsClip(2);
    H::setup(twoFrames, MasteryItem(5, 0, 0));
    // At level 5 a clip with a second frame shows the mastered look there instead of five full
    // stars.
    EXPECT_EQ(twoFrames->currentFrame(), 2);

    auto afterLevelUp = starsClip(2);
    // The last argument says that a level-up has just been shown. The clip then stays on frame 1
    // with five full stars at their resting places, so the picture doesn't jump right after the
    // animation.
    H::setup(afterLevelUp, MasteryItem(5, 0, 0), H::CENTER, H::SHOW_ZERO_PERCENT_COMPLETE, true);
    EXPECT_EQ(afterLevelUp->currentFrame(), 1);
    EXPECT_EQ(frames(*afterLevelUp), (std::vector<int>{132, 132, 132, 132, 132}));
    EXPECT_EQ(xs(*afterLevelUp), (std::vector<double>{0.1, 34.6, 69.1, 103.6, 138.1}));
}

TEST_F(MasteryStarsHelperTest, TheEnlargedStarCarriesTheRemainingXp) {
    auto clip = starsClip();
    auto helper = H::setup(clip, MasteryItem(1, 0, 1234), H::CENTER, H::SHOW_ZERO_PERCENT_COMPLETE);
    EXPECT_EQ(star(*clip, 1)->scaleX(), 1.5);
    // The star grows to one and a half times its size and is raised by 9, and its note moves to
    // the frame with the number.
    EXPECT_EQ(star(*clip, 1)->y(), -9);
    EXPECT_EQ(note(*clip, 1)->currentFrame(), 2);
    EXPECT_EQ(noteText(*clip, 1)->text(), "1234");
    // Four digits need the smaller size; the three digits of 999 below keep 20.
    EXPECT_EQ(noteText(*clip, 1)->getTextFormat().size, 12);

    // The number changes in place, without setting the clip up again.
    helper->updateMastery(MasteryItem(1, 20, 999));
    EXPECT_EQ(noteText(*clip, 1)->text(), "999");

    auto small = starsClip();
    H::setup(small, MasteryItem(1, 0, 999), H::CENTER, H::SHOW_ZERO_PERCENT_COMPLETE);
    EXPECT_EQ(noteText(*small, 1)->getTextFormat().size, 20);

    // Level 0 at 0 % falls back to the plain look: no number, every star at rest.
    auto zero = starsClip();
    auto plain = H::setup(zero, MasteryItem(0, 0, 6), H::CENTER, H::SHOW_ZERO_PERCENT_COMPLETE);
    EXPECT_EQ(plain->config(), H::NORMAL);
    EXPECT_EQ(note(*zero, 0)->currentFrame(), 1);
    EXPECT_EQ(xs(*zero), (std::vector<double>{0.1, 34.6, 69.1, 103.6, 138.1}));
}

TEST_F(MasteryStarsHelperTest, SwitchToPercentageEnlargesTheStarAndShowsTheNumber) {
    auto clip = starsClip();
    auto helper = H::setup(clip, MasteryItem(1, 0, 24), H::CENTER, H::SHOW_ZERO_COMPLETE);
    // This look marks the zero with frame 2 but leaves the star small and the number hidden until
    // the switch.
    EXPECT_EQ(star(*clip, 1)->currentFrame(), 2);
    EXPECT_EQ(note(*clip, 1)->currentFrame(), 1);
    helper->switchToPercentage();
    EXPECT_EQ(noteText(*clip, 1)->text(), "24");
    EXPECT_EQ(star(*clip, 1)->scaleX(), 1.5);
    // In a centred row the enlarged star moves 8 to the left, the same shift as when it is set up
    // in the percentage look from the start.
    EXPECT_EQ(xs(*clip)[1], 34.6 - 8);
}

TEST_F(MasteryStarsHelperTest, ALevelUpCompletesTheStarAt0_8sAndMovesTheRowHomeFrom1_3s) {
    auto clip = starsClip();
    auto helper = H::setup(clip, MasteryItem(1, 90, 3), H::CENTER, H::SHOW_ZERO_PERCENT_COMPLETE);
    ASSERT_EQ(note(*clip, 1)->currentFrame(), 2);
    helper->playLevelUpAnimation(MasteryItem(2, 0, 70));
    EXPECT_EQ(note(*clip, 1)->currentFrame(), 1);  // the number is gone at once
    EXPECT_EQ(helper->animator(), nullptr);

    // Together with the next step this brackets the start at 0.8 s: nothing moves at 0.79 s, and
    // by 0.81 s the star is playing from the "completed" label on.
    loop().advance(790);
    EXPECT_FALSE(star(*clip, 1)->isPlaying());
    loop().advance(20);
    EXPECT_TRUE(star(*clip, 1)->isPlaying());
    EXPECT_GE(star(*clip, 1)->currentFrame(), 105);

    loop().advance(480);  // 1.29 s
    // At 1.29 s the star plays but is still enlarged: the way home starts only at 1.3 s, after the
    // completion has had half a second to itself.
    EXPECT_EQ(star(*clip, 1)->scaleX(), 1.5);
    // 2.79 s in all, enough for both parts to finish: the timeline stops on its last frame, and
    // scale, height and row are back at rest.
    loop().advance(1500);
    EXPECT_EQ(star(*clip, 1)->currentFrame(), 132);
    EXPECT_FALSE(star(*clip, 1)->isPlaying());
    EXPECT_NEAR(star(*clip, 1)->scaleX(), 1, 1e-9);
    EXPECT_NEAR(star(*clip, 1)->y(), 0, 1e-9);
    EXPECT_EQ(xs(*clip), (std::vector<double>{0.1, 34.6, 69.1, 103.6, 138.1}));
    EXPECT_EQ(helper->level(), 1);  // the caller sets the clip up again
}

TEST_F(MasteryStarsHelperTest, ALevelUpToTheSameLevelOnlyClearsTheNumber) {
    auto clip = starsClip();
    auto helper = H::setup(clip, MasteryItem(1, 90, 3), H::CENTER, H::SHOW_ZERO_PERCENT_COMPLETE);
    // The level stays at 1, so neither the completion nor the move home may start. The wait of 3 s
    // covers both, and the star is still enlarged after it.
    helper->playLevelUpAnimation(MasteryItem(1, 95, 2));
    loop().advance(3000);
    EXPECT_FALSE(star(*clip, 1)->isPlaying());
    EXPECT_EQ(star(*clip, 1)->scaleX(), 1.5);
}

// On the white rows and pages that show a playlist's mastery, an empty star stands out from the
// ground it is drawn on (a white star at a third of its opacity vanishes there).
TEST_F(MasteryStarsHelperTest, EmptyStarsStandOutOnTheLightGroundsOfPlaylists) {
    const struct {
        const char* clip;
        const char* frame;
    } holders[] = {
        {"horizontalPlaylistListItem", "owned"},
        {"pickAPlaylist_Row", nullptr},
        {"creategame_PlaylistRow", nullptr},
        {"playlistDetails_PlaylistSumup", nullptr},
    };
    for (const auto& h : holders) {
        SCOPED_TRACE(h.clip);
        const MovieClipPtr holder = ClipLibrary::instance().create(h.clip);
        ASSERT_TRUE(holder);
        // Holders without a frame name are measured on the frame they are created with.
        if (h.frame) holder->gotoAndStop(std::string_view(h.frame));
        // The mastered look takes the stars' place only at the last level.
        if (auto badge = holder->getDescendant("masteredBadge")) badge->setVisible(false);
        const auto stars = holder->getDescendantAs<MovieClip>("stars");
        ASSERT_TRUE(stars && stars->visible());
        const auto star = stars->getChildByName("star0");
        ASSERT_TRUE(star);
        // Both bounds are in the holder's own coordinates, so subtracting the holder's corner
        // gives pixel positions in the picture.
        const Rectangle bounds = star->getBounds(holder.get());
        const Rectangle all = holder->getBounds(holder.get());
        // The ground is opaque white, as on the light pages. Rounding up and adding one pixel
        // keeps edges that fall between pixels inside the picture.
        const auto picture = std::make_shared<BitmapData>(static_cast<int>(std::ceil(all.width)) + 1,
                                                          static_cast<int>(std::ceil(all.height)) + 1, false, 0xFFFFFFFF);
        // The bounds may start away from the origin; the shift brings their top left corner to
        // pixel (0, 0).
        picture->draw(*holder, Matrix::translation(-all.x, -all.y));
        // A little below the middle of the star. Both samples use this row, the first in the
        // middle of the star's width and the second 3 pixels outside its left edge.
        const int y = static_cast<int>(bounds.y + bounds.height * 0.55 - all.y);
        const std::uint32_t inside = picture->getPixel32(static_cast<int>(bounds.x + bounds.width / 2 - all.x), y);
        const std::uint32_t ground = picture->getPixel32(static_cast<int>(bounds.x - all.x) - 3, y);
        // Holds the largest difference in a single colour channel. The shifts 0, 8 and 16 read
        // blue, green and red and leave alpha out. White (255) against a grey of 224 gives 31 and
        // fails; against 223 it gives 32 and passes.
        int apart = 0;
        for (int shift = 0; shift < 24; shift += 8)
            apart = std::max(apart, std::abs(static_cast<int>((inside >> shift) & 0xFF) - static_cast<int>((ground >> shift) & 0xFF)));
        EXPECT_GE(apart, 32) << std::hex << inside << " on " << ground;
    }
}

TEST_F(MasteryStarsHelperTest, PercentageAnimatorCountsInWholeNumbers) {
    auto text = std::make_shared<TextField>();
    auto animator = PercentageAnimator::create(text, 10);
    EXPECT_EQ(text->text(), "10");
    animator->animateTo(20, 1);
    loop().advance(500);
    // Halfway from 10 to 20 in time is halfway in value, shown without decimals.
    EXPECT_EQ(text->text(), "15");
    // A duration of zero sets the text at once, with no step of the loop, even though the first
    // count is only half done.
    animator->animateTo(1000, 0);
    EXPECT_EQ(text->text(), "1000");
    EXPECT_EQ(text->getTextFormat().size, 12);
    // After clean() the animator no longer writes to the field, so the next call leaves "1000"
    // standing.
    animator->clean();
    animator->animateTo(5, 0);
    EXPECT_EQ(text->text(), "1000");
}

}  // namespace
}  // namespace qx
