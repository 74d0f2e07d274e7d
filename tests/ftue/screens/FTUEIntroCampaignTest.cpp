/*
 * Checks the intro while a playlist campaign runs: its texts by category, and how the campaign's
 * art takes over from the ball on the timeline. The campaign has to be started before the intro is
 * made, while its art may load before or after the moment it grows. Expected frames are worked out
 * from the labels in the clips, so a clip with new timing moves the expectations along with it.
 * The tests step to a frame just before, within or just after a span and read the clips' scale,
 * position and visibility there.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "ftue/WelcomePlaylistCampaign.h"
#include "ftue/screens/FTUEIntro.h"
#include "ftue/screens/FTUEIntroPresenter.h"
#include "platform/display/BitmapData.h"
#include "platform/display/TextField.h"
#include "support/FakePictureCache.h"
#include "FTUEScreensFixture.h"

namespace qx::test {
namespace {

// The first category gives the new version, where the button follows part one. The second gives
// the full version, which runs on to part 4 before its button.
constexpr const char* CAMPAIGN_INTRO_NEW = "isNewUserQX2";
constexpr const char* CAMPAIGN_INTRO_ACTIVE = "isQX2ActiveFromQX1";

class FTUEIntroCampaignTest : public FTUEScreensFixture {
protected:
    // Makes a text show its key and its values, so that the tests can compare the playlist's name
    // inside it.
    FTUEIntroCampaignTest() { translations.echoValues = true; }

    // Starts the campaign "camp" named "Summer Hits"; its art stays pending.
    void startCampaign() {
        WelcomePlaylistCampaign::instance().init("camp", "https://art.test/welcome.png");
        // The name comes from this page. Without the answer and the flush the texts would be built
        // before the campaign knows it.
        for (auto& c : http.sent)
            if (c->isOpen() && c->request.url.find("opengraph") != std::string::npos) c->respond("<title>Summer Hits</title>");
        loop().flush();
    }
    // Completes the load of the campaign playlist's art with a 300 x 150 picture.
    void artLoads() {
        // Twice as wide as high, which lets the test tell a picture that kept its shape from one
        // stretched to fit.
        for (auto& load : pictures.loads)
            if (load.address.find("plid=camp") != std::string::npos) load.future->complete(std::make_shared<BitmapData>(300, 150));
        loop().flush();
    }
    // The category is set before the machine is made, and the presenter is built on that machine,
    // so the order of these lines matters.
    std::shared_ptr<FTUEIntro> showIntro(const char* category) {
        setCategory(category);
        makeMachine();
        auto presenter = std::make_shared<FTUEIntroPresenter>(*machine);
        auto intro = show<FTUEIntro>(FTUEScreenKey::INTRO, Value::object({{"presenter", Value(presenter)}}));
        EXPECT_TRUE(intro);
        return intro;
    }
    void toFrame(const std::shared_ptr<FTUEIntro>& intro, double frame) {
        // The timeline's position is a double, so half a frame of tolerance decides that a frame
        // is reached. The cap ends the wait when the timeline stands still.
        for (int i = 0; i < 4000 && intro->timelineFrame() < frame - 0.5; ++i) frames(1);
        // A fatal failure leaves this helper only; the calling test goes on with its next line.
        ASSERT_GE(intro->timelineFrame(), frame - 0.5) << "the timeline stands at " << intro->timelineFrame();
    }
    // The art's bounds in the section container's units.
    static Rectangle artBounds(const std::shared_ptr<FTUEIntro>& intro) {
        return intro->campaignArt()->getBounds(intro->sectionContainer().get());
    }
    // The subtext's top in the section container's units.
    static double subtextTop(const std::shared_ptr<FTUEIntro>& intro) {
        const DisplayObjectPtr subtext = intro->textContainer()->getChildByName("subtext");
        // Bounds without a target are in stage units, and globalToLocal then brings them into the
        // container's. The cast gives the null pointer its type.
        const double top = subtext->getBounds(static_cast<const DisplayObject*>(nullptr)).y;
        return intro->sectionContainer()->globalToLocal({0, top}).y;
    }
    static std::string textOf(const std::shared_ptr<FTUEIntro>& intro, const char* part) {
        const DisplayObjectPtr holder = intro->textContainer()->getChildByName(part);
        auto container = std::dynamic_pointer_cast<DisplayObjectContainer>(holder);
        if (auto field = std::dynamic_pointer_cast<TextField>(holder)) return field->text();
        for (int i = 0; container && i < container->numChildren(); ++i)
            if (auto field = std::dynamic_pointer_cast<TextField>(container->getChildAt(i))) return field->text();
        return "<none>";
    }
    static std::string buttonText(const std::shared_ptr<FTUEIntro>& intro) {
        auto field = intro->buttonClip()->getDescendantAs<TextField>("button.text");
        return field ? field->text() : "<none>";
    }
    // The end of the first part, from the art: the host's slide, the ball's drop and the texts' fade.
    static int campaignPartOneEnd() {
        const int host = ftueArtFrame(FTUEIntro::HOST_CLIP, "slide_in_end") - ftueArtFrame(FTUEIntro::HOST_CLIP, "start");
        // The ball starts to fall at BALL_DROP_FRAME, so the end of its fall is that frame plus
        // the length of the drop.
        const int drop = FTUEIntro::BALL_DROP_FRAME + ftueArtFrame(FTUEIntro::BALL_CLIP, "drop_end") -
                         ftueArtFrame(FTUEIntro::BALL_CLIP, "drop_start");
        const int fadeStart = ftueArtFrame(FTUEIntro::HOST_CLIP, "text_fade_in_start");
        // The fade starts 20 frames before the label, but not before frame 0: a label at 50 gives
        // a start at 30, one at 15 gives 0. The length of the fade is then added.
        const int texts =
            std::max(0, fadeStart - 20) + ftueArtFrame(FTUEIntro::HOST_CLIP, "text_fade_in_end") - fadeStart;
        // The three run side by side, so the part lasts as long as the one that ends last.
        return std::max({host, drop, texts});
    }
    static int ballUpFrames() {
        return ftueArtFrame(FTUEIntro::BALL_CLIP, "up_end") - ftueArtFrame(FTUEIntro::BALL_CLIP, "up_start");
    }

    FakePictureCache pictures;
};

TEST_F(FTUEIntroCampaignTest, ThePresenterGivesTheCampaignsTextsByCategoryAndTheUsualOnesWithout) {
    const struct {
        const char* category;
        bool campaign;
        const char* firstButton;  // the new version's button is set with the first texts
        const char* title;
        const char* subtext;
        const char* button;
    } cases[] = {
        {CAMPAIGN_INTRO_ACTIVE, true, "", "BONUS_POPUP_TITLE",
         "FTUE_INTRO_STEP2_SUBTEXT_PLAYLIST_PROMO_ACTIVE{playlistName=Summer Hits}", "CONTINUE_BTN"},
        {CAMPAIGN_INTRO_NEW, true, "CONTINUE_BTN", "", "FTUE_INTRO_STEP2_SUBTEXT_PLAYLIST_PROMO{playlistName=Summer Hits}",
         "CONTINUE_BTN"},
        {CAMPAIGN_INTRO_ACTIVE, false, "", "FTUE_INTRO_STEP4_TITLE_ACTIVE", "FTUE_INTRO_STEP4_SUBTEXT_ACTIVE{numPlaylists=3}",
         "CONTINUE_BTN"},
        {CAMPAIGN_INTRO_NEW, false, "FTUE_GET_STARTED", "FTUE_INTRO_STEP4_TITLE_ACTIVE",
         "FTUE_INTRO_STEP4_SUBTEXT_ACTIVE{numPlaylists=3}", "CONTINUE_BTN"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.category) + (c.campaign ? " with a campaign" : " without"));
        // The campaign is shared between cases, so one started by an earlier case would still be
        // running here.
        WelcomePlaylistCampaign::resetInstance();
        if (c.campaign) startCampaign();
        setCategory(c.category);
        makeMachine();
        FTUEIntroPresenter presenter(*machine);
        auto title = std::make_shared<TextField>();
        auto subtext = std::make_shared<TextField>();
        auto button = std::make_shared<TextField>();
        // Leftover text, which has to be gone once the second texts are set.
        title->setText("old title");
        presenter.setupFirstTexts(title, subtext, button);
        EXPECT_EQ(button->text(), c.firstButton);
        // The same fields go through both calls, first texts before second, so what is read
        // afterwards is the result of the two together.
        presenter.setupSecondTexts(title, subtext, button);
        EXPECT_EQ(title->text(), c.title);
        EXPECT_EQ(subtext->text(), c.subtext);
        EXPECT_EQ(button->text(), c.button);
        machine->destroy();
        machine.reset();
        clearFlags();
    }
}

TEST_F(FTUEIntroCampaignTest, TheNewVersionRaisesTheBallAfterPartOneAndGrowsTheArtOverTheSameSpanBeforeTheHold) {
    const double partOneEnd = campaignPartOneEnd();
    startCampaign();
    // Loaded before the intro exists, so the art can be measured as soon as it has grown.
    artLoads();
    auto intro = showIntro(CAMPAIGN_INTRO_NEW);
    ASSERT_TRUE(intro->campaignArt());
    const int up = ballUpFrames();
    // The halfway point used below is up / 2 + 1. With a rise of 2 frames that would already be
    // the end, so the checks need a longer one.
    ASSERT_GT(up, 2);
    // The ball's rise and the art's growth share one span of up frames after part one, and the
    // hold of 420 frames starts when they are over.
    EXPECT_DOUBLE_EQ(intro->labelFrame("buttonIn"), partOneEnd + up + 420);
    EXPECT_EQ(buttonText(intro), "CONTINUE_BTN");
    EXPECT_EQ(textOf(intro, "title"), "FTUE_INTRO_STEP1_TITLE_WELCOME");

    toFrame(intro, partOneEnd - 1);
    EXPECT_DOUBLE_EQ(intro->campaignArt()->scaleX(), 0);
    EXPECT_TRUE(intro->ballClip()->visible());
    // At a y of minus its own height the ball is wholly above the top edge, so a larger y means
    // that part of it can still be seen.
    EXPECT_GT(intro->ballClip()->y(), -intro->ballClip()->height() + 1);
    // Halfway the strong ease-out has done most of the growth; the ball is up.
    toFrame(intro, partOneEnd + up / 2.0 + 1);
    EXPECT_GT(intro->campaignArt()->scaleX(), 0.8);
    EXPECT_LT(intro->campaignArt()->scaleX(), 1);
    EXPECT_DOUBLE_EQ(intro->campaignArt()->scaleX(), intro->campaignArt()->scaleY());
    EXPECT_NEAR(intro->ballClip()->y(), -intro->ballClip()->height(), 0.5);
    toFrame(intro, partOneEnd + up + 1);
    EXPECT_DOUBLE_EQ(intro->campaignArt()->scaleX(), 1);

    const Rectangle art = artBounds(intro);
    EXPECT_NEAR(art.height, FTUEIntroPresenter::CAMPAIGN_ART_HEIGHT, 0.5);
    // The 300 x 150 picture keeps its 2:1 shape, so a width of 500 goes with a height of 250.
    EXPECT_NEAR(art.width, 500, 0.5);
    EXPECT_NEAR(art.x + art.width / 2, 320, 0.5);
    // A new user's share is 0.5: the art's centre lies midway between the container's top and the
    // subtext.
    EXPECT_NEAR(art.y + art.height / 2, 0.5 * subtextTop(intro), 0.5);
    EXPECT_FALSE(intro->buttonIn());
    // The hold, then the button's slide (the timeline waits there for the tap).
    frames(static_cast<int>(intro->labelFrame("buttonIn") - intro->timelineFrame()) + 60);
    EXPECT_TRUE(intro->buttonIn());
}

TEST_F(FTUEIntroCampaignTest, TheFullVersionHidesTheBallAtPartFourAndGrowsLateArtOnceTheHostHasReturned) {
    startCampaign();
    auto intro = showIntro(CAMPAIGN_INTRO_ACTIVE);
    ASSERT_TRUE(intro->campaignArt());
    const double part4 = intro->labelFrame("part4");
    const int shopLeave = artFrame(FTUEIntro::SHOP_CLIP, "end") - artFrame(FTUEIntro::SHOP_CLIP, "out");
    // The shop leaves first, the host waits 20 more frames and then fades in over 15. With 30
    // frames for the shop the host would be back 65 frames into part 4.
    const double returned = part4 + shopLeave + 20 + 15;
    // The button keeps its time: one hold after the host's return.
    EXPECT_DOUBLE_EQ(intro->labelFrame("buttonIn"), returned + 420);

    // Checked on both sides of the label, so the ball has to vanish at part 4 and not earlier.
    toFrame(intro, part4 - 2);
    EXPECT_TRUE(intro->ballClip()->visible());
    toFrame(intro, part4 + 1);
    EXPECT_FALSE(intro->ballClip()->visible());
    EXPECT_EQ(textOf(intro, "title"), "BONUS_POPUP_TITLE");
    EXPECT_EQ(textOf(intro, "subtext"), "FTUE_INTRO_STEP2_SUBTEXT_PLAYLIST_PROMO_ACTIVE{playlistName=Summer Hits}");
    EXPECT_EQ(buttonText(intro), "CONTINUE_BTN");

    toFrame(intro, returned - 1);
    EXPECT_DOUBLE_EQ(intro->campaignArt()->scaleX(), 0);
    EXPECT_FALSE(intro->ballClip()->visible()) << "the host's return leaves the ball hidden";
    // The growth takes as many frames as the shop's leaving. Its ease-out is strong, so halfway
    // the scale is already above 0.8.
    toFrame(intro, returned + shopLeave / 2.0);
    EXPECT_GT(intro->campaignArt()->scaleX(), 0.8);
    EXPECT_LT(intro->campaignArt()->scaleX(), 1);
    toFrame(intro, returned + shopLeave + 1);
    EXPECT_DOUBLE_EQ(intro->campaignArt()->scaleX(), 1);
    // What grows is the holder of the art, and it does so whether or not there is a picture in it.
    EXPECT_EQ(intro->campaignArt()->numChildren(), 0) << "nothing shows before the art has loaded";

    // Art that loads after the growth shows at its full size at once.
    artLoads();
    // The holder has finished growing, so the late picture takes on the full scale without an
    // animation of its own.
    const Rectangle art = artBounds(intro);
    EXPECT_NEAR(art.height, FTUEIntroPresenter::CAMPAIGN_ART_HEIGHT, 0.5);
    EXPECT_NEAR(art.x + art.width / 2, 320, 0.5);
    // An active user's share is 0.4, so the art sits higher than it does for a new user.
    EXPECT_NEAR(art.y + art.height / 2, 0.4 * subtextTop(intro), 0.5);
}

}  // namespace
}  // namespace qx::test
