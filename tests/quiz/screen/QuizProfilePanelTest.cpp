/*
 * Checks the quiz profile panel in its roles: the player, an opponent and a bot. One group covers
 * set-up and update, where the picture is placed once an id is known and then kept while the name,
 * light and badge may still change. Another covers the layouts (normal, low screen, weekly result,
 * fast result) by measuring bounds, so positions are tested against each other more than against
 * fixed numbers. The rest follows tweens such as the rising stars, the level-up and the picture
 * resize. Session user, translations and the UIUtils measures are shared state that the fixture or
 * a test sets before it builds a panel.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/TextField.h"
#include "platform/text/TextEngine.h"
#include "playlists/MasteryItem.h"
#include "quiz/screen/QuizProfilePanel.h"
#include "server/SessionProxy.h"
#include "server/User.h"
#include "support/FakeBotService.h"
#include "support/FakePartyBadgeView.h"
#include "support/FakeTranslationManager.h"
#include "ui/UIUtils.h"
#include "ui/helpers/ClipFixture.h"
#include "ui/tween/TweenHelper.h"

namespace qx {
namespace {

class QuizProfilePanelTest : public test::ClipFixture {
protected:
    QuizProfilePanelTest() {
        TweenHelper::init();
        loop().setFrameRate(60);
        translations.texts = {{"ME", "Me"}, {"VIP_GUEST", "VIP guest"}, {"WON_LABEL", "won"}};
        UIUtils::setTranslationManager(&translations);
        SessionProxy::instance().setUser(std::make_shared<User>());
    }
    // UIUtils keeps a pointer to the translations member, so it is cleared here, before that
    // member is destroyed.
    ~QuizProfilePanelTest() override { UIUtils::setTranslationManager(nullptr); }

    // Panels made without a removal stay on the stage together at x 160. Tests that loop over many
    // cases and measure them take each one off again.
    std::shared_ptr<QuizProfilePanel> panel(bool practice = false) {
        auto p = std::make_shared<QuizProfilePanel>(practice);
        p->setX(160);
        stage->addChild(p);
        return p;
    }
    // Gives "none" for a missing clip, so a picture that was not placed fails a comparison instead
    // of crashing the test.
    static std::string frameOf(const std::shared_ptr<MovieClip>& clip) { return clip ? clip->currentLabel() : "none"; }
    void frames(int count) {
        for (int i = 0; i < count; ++i) loop().advance(1000.0 / 60);
    }
    // Only the id, which is the badge's kind, and the level vary between the tests.
    static PartyBadgePtr badge(const std::string& id, int level) { return std::make_shared<PartyBadge>(id, 1, 0, level); }

    test::FakeTranslationManager translations;
    // Records each badge drawn as "id:level", or "none" when a panel is drawn without one, so the
    // list tells how often a redraw happened.
    test::FakePartyBadgeViewFactory badges;
    // Makes "bot-1" a known bot id. An opponent set up with that id is treated as a bot without
    // being told so.
    test::FakeBotService bots{{"bot-1"}};
};

TEST_F(QuizProfilePanelTest, NamesOverFourteenUnitsAreCut) {
    const std::string emoji = "\xF0\x9F\x8E\xB5";  // a character of two UTF-16 units
    // The limit is 14 UTF-16 units, and the dots come on top. "Fifteen chars!!" has 15 units, so
    // its first 14 stay. Thirteen digits and the emoji also make 15, but a cut after 14 would
    // split the pair, so 13 stay. The accented letters take two bytes and one unit each: the last
    // name has 16 units and is cut after "o", its 14th.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"Fourteen chars", "Fourteen chars"},
        {"Fifteen chars!!", "Fifteen chars!..."},
        {"", ""},
        {"123456789012" + emoji, "123456789012" + emoji},  // 14 units: whole
        {"1234567890123" + emoji, "1234567890123..."},     // the pair across units 14-15 stays whole
        {"1234567890123" + emoji + "x", "1234567890123..."},
        {std::string("\xC3\xA9") + "tienne-Fran\xC3\xA7ois", std::string("\xC3\xA9") + "tienne-Fran\xC3\xA7o..."},
    };
    for (const auto& [name, shown] : cases) {
        SCOPED_TRACE(name);
        auto p = panel();
        p->initForOpponent(name, "opp-1", "", false, true, false);
        EXPECT_EQ(p->username()->text(), shown);
    }
    auto mine = panel();
    mine->initForUser(false, true, false);
    mine->update("A very long own name", true, false, false);
    EXPECT_EQ(mine->username()->text(), "Me") << "the player's own panel only says ME";
}

TEST_F(QuizProfilePanelTest, SetUpPlacesThePictureLightAndBadge) {
    auto mine = panel();
    // All three flags are set here, and the light still goes to frame 3.
    mine->initForUser(true, true, true, badge("rock", 2));
    EXPECT_TRUE(mine->picturePlaced());
    EXPECT_EQ(frameOf(mine->pictureClip()), "vip");
    EXPECT_EQ(mine->onlineStatus()->currentFrame(), 3) << "suspicious play wins";
    EXPECT_FALSE(mine->score()->visible());
    EXPECT_FALSE(mine->mouseEnabled());
    EXPECT_FALSE(mine->mouseChildren());

    auto opponent = panel();
    opponent->initForOpponent("Ann", "opp-1", "fb-1", false, false, false);
    EXPECT_EQ(frameOf(opponent->pictureClip()), "normal");
    EXPECT_EQ(opponent->onlineStatus()->currentFrame(), 1);

    auto bot = panel(true);
    bot->initForBot("Robo");
    EXPECT_EQ(bot->view()->currentLabel(), "practice");
    EXPECT_EQ(frameOf(bot->pictureClip()), "bot");
    EXPECT_EQ(bot->stars(), nullptr);
    EXPECT_EQ(bot->onlineStatus()->currentFrame(), 2);
    EXPECT_FALSE(bot->isVip());
    // Passes both the VIP wish and a badge to a bot. The frame must stay "bot", and the list of
    // badges at the end must not gain an entry.
    bot->update("Robo", true, false, true, std::nullopt, std::nullopt, std::nullopt, true, badge("pop", 1));
    EXPECT_EQ(frameOf(bot->pictureClip()), "bot") << "never the VIP frame";

    auto practiceBot = panel();
    // This panel is not in the practice look and is set up as an opponent; its id alone makes it a
    // bot, without stars or badge.
    practiceBot->initForOpponent("Bot", "bot-1", "", true, true, false, badge("pop", 1));
    EXPECT_EQ(frameOf(practiceBot->pictureClip()), "bot");
    EXPECT_EQ(practiceBot->stars(), nullptr);
    // One entry for each of the four set-ups, in order. The update of the bot added none.
    EXPECT_EQ(badges.shown, (std::vector<std::string>{"rock:2", "none", "none", "none"})) << "never a badge for the bot";
}

TEST_F(QuizProfilePanelTest, UpdateRedrawsABadgeOnlyOnAChangeOfKind) {
    auto p = panel();
    p->initForOpponent("Ann", "opp-1", "", false, true, false, badge("rock", 1));
    // The same kind at a higher level draws nothing new, so no "rock:3" appears in the list. The
    // change to "jazz" does draw, and so does the first null; the second null changes nothing.
    // Five calls therefore leave three entries.
    p->update("Ann", true, false, false, std::string("opp-1"), std::nullopt, std::nullopt, false, badge("rock", 3));
    p->update("Ann", true, false, false, std::string("opp-1"), std::nullopt, std::nullopt, false, badge("jazz", 3));
    p->update("Ann", true, false, false, std::string("opp-1"), std::nullopt, std::nullopt, false, nullptr);
    p->update("Ann", true, false, false, std::string("opp-1"), std::nullopt, std::nullopt, false, nullptr);
    EXPECT_EQ(badges.shown, (std::vector<std::string>{"rock:1", "jazz:3", "none"}));
    EXPECT_EQ(p->partyBadge(), nullptr);
}

TEST_F(QuizProfilePanelTest, UpdateNeverReplacesAPlacedPictureOrItsFrame) {
    auto placed = panel();
    placed->initForOpponent("Ann", "opp-1", "", false, true, false);
    const auto picture = placed->pictureClip();
    // New ids and the VIP flag arrive after the picture has been placed. The clip and its frame
    // stay as they were, and the online light still follows the update.
    placed->update("Ann", false, false, true, std::string("opp-2"), std::string("fb-2"), std::string("pvp-1"));
    EXPECT_EQ(placed->pictureClip(), picture);
    EXPECT_EQ(frameOf(picture), "normal");
    EXPECT_EQ(placed->onlineStatus()->currentFrame(), 1);

    auto later = panel();
    // With all ids empty there is nothing to load a picture for, so the placeholder stays. The
    // first id to arrive, here the last of the three alone, places the picture, and the VIP flag
    // of that same call picks its frame.
    later->initForOpponent("", "", "", false, true, false);
    EXPECT_FALSE(later->picturePlaced()) << "no ids: the placeholder waits";
    later->update("Bob", true, false, true, std::nullopt, std::nullopt, std::string("pvp-7"));
    ASSERT_TRUE(later->picturePlaced());
    EXPECT_EQ(frameOf(later->pictureClip()), "vip");
    EXPECT_FALSE(later->picturePlaceholder()->visible());
    EXPECT_EQ(later->username()->text(), "Bob");
}

TEST_F(QuizProfilePanelTest, AVipGuestShowsTheVipFrameButIsNotVip) {
    auto p = panel();
    p->initForOpponent("Ann", "opp-1", "", false, true, false);
    // Changes the look of the picture only. isVip stays false, so code that asks for the player's
    // own status is not misled by the frame.
    p->updateToVip(true);
    EXPECT_EQ(frameOf(p->pictureClip()), "vip");
    // The dotted name is a path: the clip "shine" inside the picture, then the field "player"
    // inside that.
    auto label = p->pictureClip()->getDescendantAs<TextField>("shine.player");
    ASSERT_TRUE(label);
    EXPECT_EQ(label->text(), "VIP guest");
    EXPECT_FALSE(p->isVip());

    auto waiting = panel();
    waiting->initForOpponent("", "", "", false, true, false);
    waiting->updateToVip(true);  // no picture yet: nothing to change
    EXPECT_EQ(waiting->pictureClip(), nullptr);
}

TEST_F(QuizProfilePanelTest, TheScoreWaitsTwoFramesThenTheStarsRise) {
    for (bool low : {false, true}) {
        SCOPED_TRACE(low);
        auto p = panel();
        if (low) p->setupForLowScreen();
        p->initForUser(false, true, false);
        p->setupForLocation("Montreal");
        EXPECT_EQ(p->score()->text(), "Montreal");
        EXPECT_TRUE(p->score()->visible());
        p->setupForScore("0");
        EXPECT_FALSE(p->score()->visible());
        EXPECT_DOUBLE_EQ(p->score()->y(), low ? QuizProfilePanel::SCORE_Y_LOW : QuizProfilePanel::SCORE_Y);
        // The stars start at their upper position and sink to make room: from 259 to 290 in the
        // normal layout, from 200 to 225 in the low one. The score stays hidden until they are out
        // of its way.
        EXPECT_DOUBLE_EQ(p->stars()->y(), low ? 200 : 259);
        frames(2);
        // The first two frames are the wait, and these three give the tween time to show a
        // movement.
        frames(3);
        EXPECT_GT(p->stars()->y(), low ? 200 : 259) << "moving after two frames";
        frames(30);
        EXPECT_DOUBLE_EQ(p->stars()->y(), low ? 225 : 290);
        EXPECT_TRUE(p->score()->visible());
        EXPECT_EQ(p->score()->text(), "0");
    }
}

TEST_F(QuizProfilePanelTest, TheScoreOrTheNextUpLabelStandsClearBelowTheName) {
    translations.texts["NEXT_UP_LABEL"] = "Next up";
    for (bool low : {false, true}) {
        for (const char* name : {"dee", "Alexandra"}) {
            for (const char* score : {"0", "Next up", "\xEB\x8B\xA4\xEC\x9D\x8C \xEC\xB0\xA8\xEB\xA1\x80"}) {
                SCOPED_TRACE(std::string(low ? "low " : "") + name + " / " + score);
                auto p = panel();
                if (low) p->setupForLowScreen();
                p->initForOpponent(name, "opp-1", "", false, true, false);
                p->setupForScore(score);
                // Covers the two-frame wait and the whole move of the stars, after which the score
                // is visible.
                frames(40);
                ASSERT_TRUE(p->score()->visible());
                // The name's laid-out line ends above the score's line.
                const auto nameLine = p->username()->getLineMetrics(0);
                ASSERT_TRUE(nameLine && p->score()->getLineMetrics(0));
                // A text field draws its first line below an inner gutter, so the line's bottom is
                // the field's y plus the gutter, the ascent and the descent. The field's own
                // height would also count empty space under the text.
                const double nameBottom = p->username()->y() + TextEngine::GUTTER + nameLine->ascent + nameLine->descent;
                EXPECT_LE(nameBottom, p->score()->y() + TextEngine::GUTTER);
                // Two layouts, two names and three scores make 12 panels; each is taken off the
                // stage before the next.
                stage->removeChild(p.get());
            }
        }
    }
}

TEST_F(QuizProfilePanelTest, LowScreenLayout) {
    auto p = panel();
    const auto placeholder = p->picturePlaceholder();
    // Read before the low-screen call, which halves the placeholder and moves the name, so they
    // serve as the base of comparison.
    const double scale = placeholder->scaleX(), nameY = p->username()->y();
    // Comes before the panel is initialised, because the picture copies the placeholder's size
    // when it is placed.
    p->setupForLowScreen();
    p->initForOpponent("Ann", "opp-1", "", false, true, false);
    EXPECT_TRUE(p->isSetupForLowScreen());
    EXPECT_DOUBLE_EQ(p->pictureClip()->scaleX(), scale / 2) << "the picture takes the placeholder's new size";
    EXPECT_DOUBLE_EQ(p->username()->y(), nameY - 55);
    EXPECT_DOUBLE_EQ(p->onlineStatus()->scaleX(), 0.6);
}

// The picture stands on its disc and on the name's centre line, its online light on its rim, in
// both layouts and both looks.
TEST_F(QuizProfilePanelTest, ThePictureKeepsItsDiscAndItsLightInBothLayouts) {
    for (bool practice : {false, true}) {
        for (bool low : {false, true}) {
            SCOPED_TRACE(std::string(practice ? "practice" : "quiz") + (low ? ", low" : ""));
            auto p = panel(practice);
            if (low) p->setupForLowScreen();
            p->initForOpponent("Ann", "opp-1", "", false, true, false);
            // The picture's disc is the square at the top of its bounds (its time text lies below).
            const Rectangle picture = p->pictureClip()->getBounds(p.get());
            // The width stands in for the height in cy, because the full height would include the
            // time text and pull the centre down.
            const double cx = picture.x + picture.width / 2, cy = picture.y + picture.width / 2;
            const Rectangle name = p->username()->getBounds(p.get());
            EXPECT_NEAR(cx, name.x + name.width / 2, 0.5);
            if (practice) {
                const auto disc = p->view()->getChildByName("pictureDisc");
                ASSERT_TRUE(disc);
                const Rectangle d = disc->getBounds(p.get());
                EXPECT_NEAR(d.x + d.width / 2, cx, 0.5);
                EXPECT_NEAR(d.y + d.height / 2, cy, 0.5);
                // The disc has to be wider than the picture by less than a fifth: a picture 100
                // wide allows a disc between 100 and 120.
                EXPECT_GT(d.width, picture.width);
                EXPECT_LT(d.width, picture.width * 1.2) << "a soft ring round the picture, not a card";
            }
            const Rectangle light = p->onlineStatus()->getBounds(p.get());
            const double fromCentre = std::hypot(light.x + light.width / 2 - cx, light.y + light.height / 2 - cy);
            // Half the light's width is the tolerance, so the rim must pass through the light,
            // though not exactly through its centre.
            EXPECT_NEAR(fromCentre, picture.width / 2, light.width / 2) << "the light's centre lies on the rim";
            EXPECT_LT(light.y + light.height / 2, cy) << "above the middle";
            stage->removeChild(p.get());
        }
    }
}

TEST_F(QuizProfilePanelTest, WeeklyResultShowsZeroAndTheResetSnapshotStandsOverTheText) {
    auto p = panel();
    p->initForUser(false, true, false);
    // The result passed in is not shown yet: the text starts at "0", and showWeeklyScore later
    // writes the value with its thousands separator.
    p->setupForWeeklyResult(4200);
    EXPECT_EQ(p->view()->currentLabel(), "finalResult");
    EXPECT_EQ(p->score()->text(), "0");
    EXPECT_TRUE(p->userLine()->visible());
    EXPECT_FALSE(p->friendLine()->visible());
    EXPECT_FALSE(p->stars()->visible());
    EXPECT_EQ(p->wonTextfield()->text(), "won");
    EXPECT_TRUE(p->wonTextfield()->visible());
    frames(30);
    p->showWeeklyScore(4200);
    EXPECT_EQ(p->score()->text(), "4,200");

    p->resetWeeklyScore();
    // The snapshot does not exist at 699 ms and does at 719, which puts the start of the reset at
    // about 700 ms.
    loop().advance(699);
    EXPECT_FALSE(p->scoreSnapshot());
    loop().advance(20);
    auto snapshot = p->scoreSnapshot();
    ASSERT_TRUE(snapshot);
    // Both bounds are taken in stage space, so they can be compared whatever the parents of the
    // text and the snapshot are. The snapshot covers the text, which already reads "0" underneath,
    // and 30 frames later it is gone and the text is fully opaque.
    const auto text = p->score()->getBounds(stage.get());
    const auto shot = snapshot->getBounds(stage.get());
    EXPECT_NEAR(shot.x, text.x, 1);
    EXPECT_NEAR(shot.width, text.width, 1);
    EXPECT_EQ(p->score()->text(), "0");
    frames(30);
    EXPECT_FALSE(snapshot->visible());
    EXPECT_DOUBLE_EQ(p->score()->alpha(), 1);
}

TEST_F(QuizProfilePanelTest, WinnerRingGoesIntoThePicture) {
    auto p = panel();
    p->initForOpponent("Ann", "opp-1", "", false, true, false);
    p->playWinAnimation();
    auto ring = p->friendRing();
    ASSERT_TRUE(ring);
    EXPECT_EQ(ring->parent(), p->pictureClip().get());
    // Index 1 puts the ring directly above the picture's lowest child and below the others.
    EXPECT_EQ(p->pictureClip()->getChildIndex(ring), 1);
    // As a child, the ring inherits the picture's scale and has to cancel it. In a picture scaled
    // to 0.5 the ring needs a scale of 2 to keep its own size.
    EXPECT_DOUBLE_EQ(ring->scaleX() * p->pictureClip()->scaleX(), 1);
    EXPECT_TRUE(ring->visible());
    p->skipProfilePicturesAnimation(false);
    EXPECT_NE(ring->parent(), p->pictureClip().get());
}

TEST_F(QuizProfilePanelTest, TabletPictureTargets) {
    DeviceProfileScope tablet("ipad");
    // These ratios are static and feed the target sizes; at 1 the expected heights come out as
    // plain numbers.
    UIUtils::widthScaleRatio = 1;
    UIUtils::scaleRatio = 1;
    auto animated = panel();
    animated->initForUser(false, true, false, badge("rock", 1));
    bool called = false;
    // The callback hands back the last argument, so called turns true only if the callback ran and
    // also received that true.
    animated->animateProfilePictures(true, [&](bool previous) { called = previous; }, true);
    frames(30);
    EXPECT_TRUE(called);
    // The flag picks the target height: 162 for the player's picture when animated, 125 for the
    // opponent's when the animation is skipped.
    EXPECT_NEAR(animated->pictureClip()->height(), 162, 1e-6);
    EXPECT_FALSE(animated->ribbonBadge()->visible());

    auto skipped = panel();
    skipped->initForOpponent("Ann", "opp-1", "", false, true, false);
    skipped->skipProfilePicturesAnimation(false);
    EXPECT_NEAR(skipped->pictureClip()->height(), 125, 1e-6);
}

TEST_F(QuizProfilePanelTest, PictureSnapshotReplacesTheLivePicture) {
    auto p = panel();
    p->initForOpponent("Ann", "opp-1", "", true, true, false);
    p->preparePictureForAlpha();
    ASSERT_TRUE(p->pictureSnapshot());
    EXPECT_FALSE(p->pictureClip()->visible());
    EXPECT_EQ(p->view()->getChildIndex(p->pictureSnapshot()), 0);
    // The snapshot starts 10 of the picture's own units further left, which are scaled like the
    // picture: at scale 0.5 that is 5 units in the panel.
    EXPECT_NEAR(p->pictureSnapshot()->x(), p->pictureClip()->x() - 10 * p->pictureClip()->scaleX(), 1e-6);
}

TEST_F(QuizProfilePanelTest, LevelUpHidesThenRestores) {
    auto p = panel();
    p->initForUser(false, true, false, badge("rock", 1));
    p->setupStars(MasteryItem(1, 40, 10), 1, 0);
    // Read after setupStars, so it is the resting place that the level-up leaves by 35 units and
    // that updateOnceLevelUpDone must return to.
    const double y = p->stars()->y();
    p->updateForLevelUp(MasteryItem(2, 0, 20));
    EXPECT_FALSE(p->username()->visible());
    frames(30);
    EXPECT_DOUBLE_EQ(p->stars()->y(), y + 35);
    EXPECT_DOUBLE_EQ(p->stars()->scaleX(), 1.4);
    p->updateOnceLevelUpDone();
    frames(30);
    EXPECT_TRUE(p->username()->visible());
    EXPECT_DOUBLE_EQ(p->username()->alpha(), 1);
    EXPECT_DOUBLE_EQ(p->stars()->y(), y);
    EXPECT_DOUBLE_EQ(p->stars()->scaleX(), 1);
    EXPECT_TRUE(p->ribbonBadge()->visible());
}

TEST_F(QuizProfilePanelTest, FastResultLayoutOfTheScoreText) {
    // The expected positions below are derived from this width, so it is set before the panel is
    // laid out.
    UIUtils::setStageWidth(640);
    for (bool user : {true, false}) {
        SCOPED_TRACE(user);
        auto p = panel();
        p->setScaleX(0.8);
        p->setScaleY(0.8);
        p->setY(100);
        user ? p->initForUser(false, true, false) : p->initForOpponent("Ann", "opp-1", "", false, true, false);
        p->setupWeeklyScoreForFasterFlow(user);
        auto text = p->score();
        const double T = text->scaleX();
        EXPECT_DOUBLE_EQ(T, 0.9);
        // With a panel scale of 0.8 and a text scale of 0.9 the width is 0.9 * 640 / (2 * 0.8 *
        // 0.9) = 400.
        EXPECT_NEAR(text->width(), 0.9 * 640 / (2 * 0.8 * T), 1e-6);
        // The left edge is -640 / 3.2 = -200. The player's text starts 0.1 * 640 / 1.44, about
        // 44.4, further right, at about -155.6.
        EXPECT_NEAR(text->x(), -640 / (4 * 0.8) + (user ? 0.1 * 640 / (2 * 0.8 * T) : 0), 1e-6);
        EXPECT_EQ(text->defaultTextFormat().align, user ? TextAlign::Left : TextAlign::Right);
        p->setScoreY(300);
        // setScoreY takes a y on the stage and turns it into panel units, removing the panel's own
        // y and scale: (300 - 100) / 0.8 = 250.
        EXPECT_DOUBLE_EQ(text->y(), (300 - 100) / 0.8);
        p->setupForFasterFlow();
        EXPECT_FALSE(p->username()->visible());
        EXPECT_FALSE(p->stars()->visible());
        EXPECT_TRUE(text->visible());
        // The light's centre on the rim of the picture's disc, at its upper left.
        const Rectangle picture = p->pictureClip()->getBounds(p.get());
        const Rectangle light = p->onlineStatus()->getBounds(p.get());
        const double dx = light.x + light.width / 2 - (picture.x + picture.width / 2);
        const double dy = light.y + light.height / 2 - (picture.y + picture.width / 2);
        // The tolerance is a quarter of the light's width here, tighter than in the layout test
        // above.
        EXPECT_NEAR(std::hypot(dx, dy), picture.width / 2, light.width / 4);
        EXPECT_LT(dx, 0);
        EXPECT_LT(dy, 0);
        stage->removeChild(p.get());
    }
}

// The two weekly scores of the result layout stand as far from the stage's middle (where the
// weekly divider is) on either side.
TEST_F(QuizProfilePanelTest, FastResultWeeklyScoresStandAlikeEitherSideOfTheMiddle) {
    UIUtils::setStageWidth(640);
    double inner[2] = {0, 0};
    for (bool user : {true, false}) {
        auto p = panel();
        p->setScaleX(0.8);
        p->setScaleY(0.8);
        p->setX(user ? 480 : 160);
        user ? p->initForUser(false, true, false) : p->initForOpponent("Ann", "opp-1", "", false, true, false);
        p->setupWeeklyScoreForFasterFlow(user);
        // Both sides get the same number, so the two lines are equally wide and just their placing
        // can differ.
        p->showWeeklyScore(7);
        const auto text = p->score();
        const auto line = text->getLineMetrics(0);
        ASSERT_TRUE(line);
        // Measures the laid-out line and not the field, which is much wider than a single digit
        // and would hide the real gap.
        const double left = text->localToGlobal({line->x, 0}).x;
        const double right = text->localToGlobal({line->x + line->width, 0}).x;
        // 320 is the middle of the 640 stage. The player's gap runs from there to the line's left
        // edge, the opponent's from the line's right edge back to it.
        inner[user ? 0 : 1] = user ? left - 320 : 320 - right;
    }
    // A positive gap keeps the opponent's score on its own side of the middle. The next check then
    // holds the player's gap to within 3 units of it.
    EXPECT_GT(inner[1], 0);
    EXPECT_NEAR(inner[0], inner[1], 3) << "the player's " << inner[0] << ", the opponent's " << inner[1];
}

// In the result layout a party badge stands on the picture's rim at its upper right, on the
// picture and not beside it (over the score, or past the stage's edge).
TEST_F(QuizProfilePanelTest, FastResultBadgeSitsOnThePicturesRim) {
    for (bool user : {true, false}) {
        SCOPED_TRACE(user);
        auto p = panel();
        user ? p->initForUser(false, true, false, badge("party-1", 2))
             : p->initForOpponent("Ann", "opp-1", "", false, true, false, badge("party-1", 2));
        // Brings the picture to its final size before the layout call, so the badge is measured
        // against the rim it will really have.
        p->skipProfilePicturesAnimation(user);
        p->setupForFasterFlow();
        const auto holder = p->ribbonBadge();
        ASSERT_TRUE(holder && holder->visible());
        const Rectangle picture = p->pictureClip()->getBounds(p.get());
        const Point at{holder->x(), holder->y()};  // the holder is centred on its origin
        const double dx = at.x - (picture.x + picture.width / 2), dy = at.y - (picture.y + picture.width / 2);
        // Allows a tenth of the picture's width: at a width of 125 the badge's centre may lie 12.5
        // units off the rim. As y grows downwards, a positive dx and a negative dy mean the upper
        // right.
        EXPECT_NEAR(std::hypot(dx, dy), picture.width / 2, picture.width / 10);
        EXPECT_GT(dx, 0);
        EXPECT_LT(dy, 0);
    }
}

}  // namespace
}  // namespace qx
