/*
 * Plays the intro without a campaign and checks its layout on several stage sizes, its page views
 * and music, the time of its button, skipping by taps and its exit. The category chooses between
 * the new and the full version, and a playlist that is already picked gives a third one, which
 * takes over the record shown on the stage. Tests step the timeline to a frame computed from the
 * clips' labels, tap, and read the state that follows. Where a test goes through several stage
 * sizes, it replaces the screen and destroys the machine before the next round.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "ftue/PlaylistService.h"
#include "ftue/screens/FTUEIntro.h"
#include "ftue/screens/FTUEIntroPresenter.h"
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"
#include "ui/ISoundManager.h"
#include "ui/UIUtils.h"
#include "FTUEScreensFixture.h"

namespace qx::test {
namespace {

// The first category leads from part one straight to the button. The second gives the full
// version, with parts 2 to 4 in between.
constexpr const char* INTRO_NEW = "isNewUserQX2";
constexpr const char* INTRO_ACTIVE = "isQX2ActiveFromQX1";

// The end of the first part, from the art: the host's slide, the ball's drop from frame 48 and
// the texts' fade, starting 20 frames before the host's "text_fade_in_start".
int introPartOneEnd() {
    const int host = ftueArtFrame(FTUEIntro::HOST_CLIP, "slide_in_end") -
                     ftueArtFrame(FTUEIntro::HOST_CLIP, "start");
    // The drop's length is added to the frame at which the ball starts to fall.
    const int drop = FTUEIntro::BALL_DROP_FRAME + ftueArtFrame(FTUEIntro::BALL_CLIP, "drop_end") -
                     ftueArtFrame(FTUEIntro::BALL_CLIP, "drop_start");
    const int fadeStart = ftueArtFrame(FTUEIntro::HOST_CLIP, "text_fade_in_start");
    // The max keeps the fade from starting before frame 0, for a label that lies less than 20
    // frames in. The rest adds the fade's length.
    const int texts = std::max(0, fadeStart - 20) + ftueArtFrame(FTUEIntro::HOST_CLIP, "text_fade_in_end") - fadeStart;
    // The three animations overlap, so the longest one sets the end of the part.
    return std::max({host, drop, texts});
}
// The "buttonIn" label marks the start of the button's slide, and buttonIn() turns true at its
// end. Tests add this length to the label to get from one to the other.
int introButtonSlide() {
    return ftueArtFrame(FTUEIntro::BUTTON_CLIP, "from_bottom_end") -
           ftueArtFrame(FTUEIntro::BUTTON_CLIP, "from_bottom_start");
}

class FTUEIntroTest : public FTUEScreensFixture {
protected:
    std::shared_ptr<FTUEIntro> showIntro(const char* category, bool playlistPicked = false) {
        setCategory(category);
        makeMachine();
        auto presenter = std::make_shared<FTUEIntroPresenter>(*machine);
        const FTUEScreenKey* key = &FTUEScreenKey::INTRO;
        if (playlistPicked) {
            PlaylistService& playlists = *machine->playlistService();
            // These lines leave behind what the pick screen would: a selected playlist and its
            // record, already drawn on the stage.
            playlists.selectedPlaylist = playlist("p1");
            auto record = std::make_shared<Sprite>();
            record->graphics().beginFill(0x242527);
            // The circle fills a box of 100 x 100 from its own origin. At scale 2 and position
            // (200, 300) it covers 200 x 200 on the stage, the size that the test of this version
            // measures.
            record->graphics().drawCircle(50, 50, 50);
            record->graphics().endFill();
            record->setX(200);
            record->setY(300);
            record->setScaleX(2);
            record->setScaleY(2);
            stage->addChild(record);
            playlists.selectedPlaylistDisplay = record;
            // Called once the playlist and its display are both set, since the presenter gets them
            // through this service.
            presenter->setPlaylistSelected(playlists);
            key = &FTUEScreenKey::NEW_USER_PLAYLIST_SELECTED;
        }
        auto intro = show<FTUEIntro>(*key, Value::object({{"presenter", Value(presenter)}}));
        EXPECT_TRUE(intro);
        return intro;
    }
    // Plays on to the frame of the intro's timeline.
    void toFrame(const std::shared_ptr<FTUEIntro>& intro, double frame) {
        // The cap of 3000 frames ends the wait when the timeline stands still, as it does while
        // the intro waits for a tap; the check below then reports where it stopped.
        for (int i = 0; i < 3000 && intro->timelineFrame() < frame - 0.5; ++i) frames(1);
        ASSERT_GE(intro->timelineFrame(), frame - 0.5) << "the timeline stands at " << intro->timelineFrame();
    }
    DisplayObjectPtr button(const std::shared_ptr<FTUEIntro>& intro) { return intro->buttonClip()->getChildByName("button"); }
};

// The title takes the stage's width less the design's margins: a title that a wider screen
// holds on one line keeps to one there, centred on the stage, and the subtext stays under it.
TEST_F(FTUEIntroTest, ATitleThatTheStageHoldsOnOneLineKeepsToOne) {
    // Too long for one line at a width of 640, but not at 750.
    translations.texts["FTUE_INTRO_STEP1_TITLE_WELCOME"] = "Ti diamo il benvenuto!";
    const struct {
        int stageWidth;
        int lines;
    } cases[] = {{640, 2}, {750, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stageWidth);
        // The width and the ratio are global settings, so they are set before the intro is built
        // and have to agree: 750 / 640 is about 1.17.
        UIUtils::setStageWidth(c.stageWidth);
        UIUtils::widthScaleRatio = c.stageWidth / 640.0;
        auto intro = showIntro("isNewUserQX2");
        ASSERT_TRUE(intro);
        const auto title = intro->textContainer()->getDescendantAs<TextField>("title.text");
        const auto subtext = intro->textContainer()->getDescendantAs<TextField>("subtext.text");
        ASSERT_TRUE(title && subtext);
        EXPECT_EQ(title->numLines(), c.lines) << title->text();
        const Rectangle box = title->getBounds(stage.get());
        EXPECT_NEAR(box.x + box.width / 2, c.stageWidth / 2.0, 1) << "centred on the stage";
        // Compared with the height of the text as laid out, so the subtext has to make room for
        // the second line where there is one.
        EXPECT_GE(subtext->getBounds(stage.get()).top(), title->getBounds(stage.get()).top() + title->textHeight()) << "under it";
        // The intro is replaced and two frames run before its machine is destroyed, so that it is
        // off the screen when the machine goes.
        screens->setCurrentScreen(std::make_shared<Sprite>());
        frames(2);
        machine->destroy();
        machine.reset();
    }
}

// At rest the button keeps a gap above the coloured bottom line, on a phone and on a tablet.
TEST_F(FTUEIntroTest, TheButtonAtRestStandsClearOfTheBottomLine) {
    const struct {
        int width, height;
    } cases[] = {{640, 1136}, {750, 1334}, {1536, 2048}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        UIUtils::setStageWidth(c.width);
        UIUtils::setStageHeight(c.height);
        UIUtils::widthScaleRatio = c.width / 640.0;
        auto intro = showIntro(INTRO_NEW);
        ASSERT_TRUE(intro && intro->hostLine());
        // The timeline stops once the button is in, so the target lies three frames short of that
        // point and six more frames finish the slide.
        toFrame(intro, intro->labelFrame("buttonIn") + introButtonSlide() - 3);
        frames(6);
        ASSERT_TRUE(intro->buttonIn());
        const Rectangle drawn = button(intro)->getBounds(stage.get());
        const Rectangle line = intro->hostLine()->getBounds(stage.get());
        EXPECT_NEAR(line.bottom(), c.height, 0.5) << "the line along the bottom edge";
        // The gap grows with the stage: at least 2 at a width of 640, and 2 x 2.4 = 4.8 at 1536.
        EXPECT_GE(line.top() - drawn.bottom(), 2 * UIUtils::widthScaleRatio) << "a gap between the button and the line";
        screens->setCurrentScreen(std::make_shared<Sprite>());
        frames(2);
        machine->destroy();
        machine.reset();
    }
}

// Reading the name has an effect: a request takes the next name, and the last one repeats when
// there are no more. The cases therefore ask more often than there are names.
TEST_F(FTUEIntroTest, PageNamesOfEachVersionAreHandedOutOnePerRequest) {
    const struct {
        const char* category;
        bool picked;
        std::vector<std::string> names;
    } cases[] = {
        {INTRO_ACTIVE, false, {"ftue intro start", "ftue intro party", "ftue intro shop", "ftue intro final", "ftue intro final"}},
        {INTRO_NEW, false, {"ftue intro start", "ftue intro final", "ftue intro final"}},
        {INTRO_NEW, true, {"ftue new playlist selected", "ftue new playlist selected", "ftue new playlist selected"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.category) + (c.picked ? " picked" : ""));
        setCategory(c.category);
        makeMachine();
        FTUEIntroPresenter presenter(*machine);
        if (c.picked) {
            machine->playlistService()->selectedPlaylist = playlist("p1");
            presenter.setPlaylistSelected(*machine->playlistService());
        }
        // Called after the playlist has been set, because the names depend on the version.
        presenter.setupPageViews();
        std::vector<std::string> names;
        for (std::size_t i = 0; i < c.names.size(); ++i) names.push_back(presenter.getTrackingName());
        EXPECT_EQ(names, c.names);
        machine->destroy();
        machine.reset();
        clearFlags();
    }
}

TEST_F(FTUEIntroTest, TheFullVersionViewsEachPartWithTheOneBeforeAsSourceAndAdvancesTheMusic) {
    auto intro = showIntro(INTRO_ACTIVE);
    toFrame(intro, intro->labelFrame("buttonIn") + introButtonSlide());
    frames(2);
    ASSERT_TRUE(intro->buttonIn());
    std::vector<std::string> views = pageViews();
    ASSERT_GE(views.size(), 4u);
    // Keeps the last four views, one for each part, and drops those recorded before the intro.
    views.erase(views.begin(), views.end() - 4);
    // The source of the first view depends on what was shown before the intro, so the comparison
    // ends at the arrow.
    EXPECT_EQ(views[0].substr(0, std::string("ftue intro start<-").size()), "ftue intro start<-");
    EXPECT_EQ(std::vector<std::string>(views.begin() + 1, views.end()),
              (std::vector<std::string>{"ftue intro party<-ftue intro start", "ftue intro shop<-ftue intro party",
                                        "ftue intro final<-ftue intro shop"}));
    // The music changes on entering parts 2, 3 and 4, but not at the start.
    EXPECT_EQ(count("sound.playNextBgMusic"), 3);
    EXPECT_GT(count("sound.playNextWalkingSound"), 0);
    // Nothing was tapped, so no skip may be recorded.
    EXPECT_TRUE(pageActions().empty());
}

TEST_F(FTUEIntroTest, TheButtonArrivesOneHoldAfterPartOneInTheNewVersionAndAfterTheHostsReturnInTheFullOne) {
    auto fresh = showIntro(INTRO_NEW);
    EXPECT_FALSE(fresh->campaignArt()) << "no campaign runs";
    // The hold of 420 frames follows the end of part one directly, with no rise of the ball in
    // between.
    EXPECT_DOUBLE_EQ(fresh->labelFrame("buttonIn"), introPartOneEnd() + 420.0);
    toFrame(fresh, fresh->labelFrame("buttonIn") + introButtonSlide() - 3);
    EXPECT_FALSE(fresh->buttonIn());
    frames(6);
    EXPECT_TRUE(fresh->buttonIn());

    // The first category's flags have to go before the second is set.
    clearFlags();
    auto full = showIntro(INTRO_ACTIVE);
    EXPECT_FALSE(full->campaignArt());
    const int shopLeave = artFrame(FTUEIntro::SHOP_CLIP, "end") - artFrame(FTUEIntro::SHOP_CLIP, "out");
    // The host comes back N + 20 frames into part 4 and fades in over 15.
    EXPECT_DOUBLE_EQ(full->labelFrame("buttonIn"), full->labelFrame("part4") + shopLeave + 20 + 15 + 420);
    // Part one and its hold are the same in both versions; in the full one they lead to part 2 and
    // not to the button.
    EXPECT_DOUBLE_EQ(full->labelFrame("part2"), introPartOneEnd() + 420.0);
}

TEST_F(FTUEIntroTest, InTheNewVersionTheFirstTapBringsTheButtonAtOnceAndNothingIsTracked) {
    auto intro = showIntro(INTRO_NEW);
    frames(5);
    tapStage();
    frames(1);
    EXPECT_NEAR(intro->timelineFrame(), intro->labelFrame("buttonIn"), 2);
    // A skip has to leave the animations it jumps over at their ends: the texts opaque, the host
    // in place and the ball down.
    EXPECT_DOUBLE_EQ(intro->textContainer()->alpha(), 1);
    EXPECT_EQ(intro->hostClip()->currentFrame(), artFrame(FTUEIntro::HOST_CLIP, "slide_in_end"));
    EXPECT_EQ(intro->ballClip()->currentFrame(), artFrame(FTUEIntro::BALL_CLIP, "drop_end"));
    const double afterSkip = intro->timelineFrame();
    // This tap falls into the button's slide and may not shorten it. The timeline moves on by the
    // slide's length and then waits.
    tapStage();
    frames(introButtonSlide() + 2);
    EXPECT_TRUE(intro->buttonIn());
    EXPECT_NEAR(intro->timelineFrame(), afterSkip + introButtonSlide(), 2);
    EXPECT_TRUE(pageActions().empty());
}

TEST_F(FTUEIntroTest, InTheFullVersionTapsSkipOnlyAfterThePartsFirstTwentyFramesAndNeverFromPartFour) {
    auto intro = showIntro(INTRO_ACTIVE);
    // Ten frames into the part is within the first twenty, so the tap is refused and the timeline
    // just runs on.
    toFrame(intro, intro->labelFrame("part2") + 10);
    tapStage();
    frames(1);
    EXPECT_LT(intro->timelineFrame(), intro->labelFrame("part2") + 20);

    toFrame(intro, intro->labelFrame("part2") + 25);
    tapStage();
    frames(1);
    // An accepted tap goes to the start of the next part and not to the button.
    EXPECT_NEAR(intro->timelineFrame(), intro->labelFrame("part3"), 2);

    // Part 3's first frames: the tap is refused and keeps the point of part 4.
    frames(5);
    tapStage();
    frames(1);
    EXPECT_LT(intro->timelineFrame(), intro->labelFrame("part3") + 20);
    toFrame(intro, intro->labelFrame("part3") + 25);
    tapStage();
    frames(2);
    EXPECT_NEAR(intro->timelineFrame(), intro->labelFrame("part4"), 2);
    // The skipped part's clip is taken off as well, though its own leaving was not played to the
    // end.
    EXPECT_EQ(intro->partyClip()->parent(), nullptr);

    frames(40);
    const double before = intro->timelineFrame();
    // Part 4 ends the intro and cannot be skipped: after this tap the timeline has moved by about
    // one frame.
    tapStage();
    frames(1);
    EXPECT_NEAR(intro->timelineFrame(), before + 1, 1);
    // A skipped part still moves the music on, so the count is the same as when the intro plays
    // through.
    EXPECT_EQ(count("sound.playNextBgMusic"), 3);
    // A skip is recorded under the page being left: party for part 2, shop for part 3. The refused
    // taps leave no entry.
    EXPECT_EQ(pageActions(), (std::vector<std::string>{"ftue intro party:skip", "ftue intro shop:skip"}));
}

TEST_F(FTUEIntroTest, TheButtonEndsTheIntroOnceAfterItsExitFrames) {
    auto intro = showIntro(INTRO_NEW);
    tap(button(intro));  // not in yet: nothing
    EXPECT_TRUE(sounds.played.empty());
    // Brings the button at once, so the test need not sit through the hold.
    tapStage();
    frames(introButtonSlide() + 2);
    ASSERT_TRUE(intro->buttonIn());
    const double paused = intro->timelineFrame();
    // With the button in, the timeline waits for the tap however long that takes.
    frames(30);
    EXPECT_DOUBLE_EQ(intro->timelineFrame(), paused);

    tap(button(intro));
    // The exit has already begun, so the second tap may neither click nor complete again.
    tap(button(intro));
    EXPECT_EQ(std::count(sounds.played.begin(), sounds.played.end(), ISoundManager::SOUND_BUTTON_CLICK), 1);
    EXPECT_EQ(intro->ballClip()->currentFrame(), artFrame(FTUEIntro::BALL_CLIP, "up_start"));
    // The host's two moves take 9 + 11 = 20 frames. After 19 it is nearly gone, and the completion
    // may not have come yet.
    frames(19);
    EXPECT_TRUE(completions.empty());
    // The host steps 12 right over 9 frames, then 678 left over 11.
    EXPECT_LT(intro->hostClip()->x(), -600);
    frames(40);
    EXPECT_EQ(completions.size(), 1u);
    // A tap after the end must not complete the intro a second time.
    tapStage();
    frames(10);
    EXPECT_EQ(completions.size(), 1u);
}

TEST_F(FTUEIntroTest, TheSelectedVersionShowsThePickedRecordInPlaceAndNeverRecordsASkip) {
    auto intro = showIntro(INTRO_NEW, true);
    const DisplayObjectPtr record = intro->presenter()->playlistArt;
    ASSERT_TRUE(record);
    // The record is moved from the stage into the intro's own container. Its bounds on the stage
    // have to stay the same, so that the change of parent can't be seen.
    EXPECT_EQ(record->parent(), intro->sectionContainer().get());
    const Rectangle onScreen = record->getBounds(static_cast<const DisplayObject*>(nullptr));
    EXPECT_NEAR(onScreen.x, 200, 1);
    EXPECT_NEAR(onScreen.y, 300, 1);
    // A circle 100 across at scale 2 gives 200, so the scale has to survive the move as well.
    EXPECT_NEAR(onScreen.height, 200, 1);
    EXPECT_FALSE(intro->ballClip()->parent());
    EXPECT_EQ(intro->getTrackingName(), "ftue new playlist selected");

    // There is no part one in this version: the button comes after 15 frames and the hold of 420,
    // at frame 435.
    EXPECT_DOUBLE_EQ(intro->labelFrame("buttonIn"), 15 + 420.0);
    frames(3);
    tapStage();
    frames(introButtonSlide() + 2);
    EXPECT_TRUE(intro->buttonIn());
    // The tap came after three frames, before those first 15 were over, and the host still has to
    // end up fully opaque.
    EXPECT_DOUBLE_EQ(intro->hostClip()->alpha(), 1);
    tap(button(intro));
    frames(80);
    EXPECT_EQ(completions.size(), 1u);
    // The tap did skip the hold, yet this version records no skip for it.
    EXPECT_TRUE(pageActions().empty());
}

}  // namespace
}  // namespace qx::test
