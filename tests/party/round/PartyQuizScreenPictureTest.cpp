/*
 * Plays one round on the stage of each device, from the playlist's reveal to the first question,
 * and saves a picture of each phase. The screen's calls run in round order, and each picture is
 * taken after a fixed number of frames, so the frame counts decide which phase it catches. Beside
 * the pictures, the test checks that the middles of the main sprites lie on the stage. The device
 * profile and the stage size are set before the screen is built.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "party/round/MeProgressView.h"
#include "party/round/PartyGameplayView.h"
#include "party/round/PartyQuizScreen.h"
#include "party/round/PlayerProgressView.h"
#include "party/round/PregameView.h"
#include "party/round/RoundViewsFixture.h"
#include "platform/DeviceProfile.h"
#include "platform/display/BitmapData.h"
#include "platform/display/DisplayRenderer.h"
#include "platform/display/TextField.h"
#include "quiz/FastQuizTimingConfig.h"
#include "shop/Playlist.h"
#include "support/StagePicture.h"

namespace qx {
namespace {

struct Device {
    const char* profile;
    bool landscape;
};

// Names both the picture files and the test cases, so the two ipad entries must differ: {"ipad",
// true} gives "ipad-landscape", {"ipad", false} plain "ipad".
std::string nameOf(const Device& d) { return std::string(d.profile) + (d.landscape ? "-landscape" : ""); }

// The pregame in phases B, C, E and F and the first question, as each device shows them,
// headless; with QX_SCREENSHOT_DIR set the pictures are also written there for review.
class PartyQuizScreenPictureTest : public test::RoundViewsFixture, public ::testing::WithParamInterface<Device> {
protected:
    // The profile member is set first, so DeviceProfile::current() already answers for the tested
    // device in the body. Landscape swaps the two sides of the stage and leaves the profile itself
    // as it is.
    PartyQuizScreenPictureTest() : profile(GetParam().profile) {
        const DeviceProfile& p = DeviceProfile::current();
        if (GetParam().landscape)
            useStage(p.screenHeight, p.screenWidth);
        else
            useStage(p.screenWidth, p.screenHeight);
        stage->addChild(root);
        // The rank heights are static and outlive a test, so those of the device before must go
        // before this one's are asked for.
        PlayerProgressView::resetRankHeights();
    }
    ~PartyQuizScreenPictureTest() override {
        // The screen is still null when a test stops before making it.
        if (screen) screen->destroy();
    }

    // Pending picture loads are completed first and one frame is run, so that the views can take
    // the pictures up before the stage is drawn.
    BitmapDataPtr render(const std::string& name) {
        deliverPictures();
        frames(1);
        const int w = UIUtils::stageWidth(), h = UIUtils::stageHeight();
        auto picture = DisplayRenderer::renderToBitmap(*stage, w, h);
        test::savePicture(picture, std::string(name) + "-" + nameOf(GetParam()) + ".png");
        return picture;
    }
    void deliverPictures() {
        static const std::uint32_t colours[] = {0xFFE57373, 0xFF64B5F6, 0xFF81C784, 0xFFFFB74D, 0xFFBA68C8};
        // Loads already complete are skipped, since render() runs several times in a test. The
        // size is read anew on each turn, so a load started by a completion is served too. Colours
        // repeat after five: load 5 gets the colour of load 0.
        for (std::size_t i = 0; i < pictures.loads.size(); ++i)
            if (!pictures.loads[i].future->isComplete())
                pictures.loads[i].future->complete(Value(std::make_shared<BitmapData>(64, 64, false, colours[i % 5])));
    }
    // Whether the object's middle lies on the stage.
    static bool onStage(const DisplayObject& object) {
        // Only the middle counts, so a sprite may hang over an edge. On a stage 320 wide, a box
        // 100 wide at x -40 has its middle at 10 and passes; at x -60 the middle is -10 and it
        // fails. A box without width fails anywhere.
        const Rectangle r = object.getBounds(nullptr);
        const double x = r.x + r.width / 2, y = r.y + r.height / 2;
        return r.width > 0 && x >= 0 && x <= UIUtils::stageWidth() && y >= 0 && y <= UIUtils::stageHeight();
    }

    DeviceProfileScope profile;
    std::shared_ptr<PartyQuizScreen> screen;
};

TEST_P(PartyQuizScreenPictureTest, ThePregamePhasesAndTheFirstQuestion) {
    screen = std::make_shared<PartyQuizScreen>();
    stage->addChild(screen);
    frames(1);
    ASSERT_FALSE(screen->layoutError());
    screen->setQuizConfig(std::make_shared<FastQuizTimingConfig>());
    auto playlist = Playlist::fromObject(Value::object({{"id", "pl1"}, {"name", "Rock Classics of the Seventies"},
                                                        {"dynamicPicUrl", "https://pics.test/pl1.jpg"}}));
    screen->startPregameLoadingSound("rock");
    screen->revealPlaylist(rockParty, playlist);
    // 24 frames are 0.4 s: past the 0.3 s fades, but before the reveal completes at about 1.3 s.
    frames(24);
    auto pregame = screen->pregameView();
    ASSERT_TRUE(pregame);
    // B: the label, the crate and the playlist's record.
    auto b = render("party-pregame-B");
    ASSERT_TRUE(b);
    EXPECT_TRUE(onStage(*pregame->child("record")));
    EXPECT_TRUE(onStage(*pregame->text("selectingPlaylistLabel")));

    // Three opponents for four portraits leave one portrait without a player, which the loop over
    // opponentViews() below has to pass over.
    std::vector<std::vector<PartyAnswer>> recorded(3, std::vector<PartyAnswer>(10, PartyAnswer(true, 2000, 80)));
    auto play = std::make_shared<PartyQuizPlaythrough>(quiz(recorded));
    screen->onSongsLoadingStart();
    FuturePtr dropped = screen->revealOpponents(play);
    // C: the playlist revealed with its name.
    frames(80);
    render("party-pregame-C");
    EXPECT_TRUE(pregame->child("playlistNameAnim")->visible());
    while (!dropped->isComplete()) frames(1);

    // E: faces flipped, the download records filling.
    frames(80);
    // The values run from 100 down to 0, so one picture shows full, partly filled and empty
    // records side by side.
    screen->updateDownloadingProgress({100, 100, 80, 60, 40, 20, 0, 0, 0, 0});
    frames(20);
    render("party-pregame-E");
    EXPECT_TRUE(pregame->flipped());
    EXPECT_TRUE(onStage(*pregame->recordStrip()));
    for (const auto& view : screen->opponentViews())
        if (view->player()) { EXPECT_TRUE(onStage(*view->sprite())) << view->sprite()->name(); }
    EXPECT_TRUE(onStage(*screen->meView()->sprite()));

    // F: the get-ready text over the strip.
    screen->onSongsLoadingEnd();
    FuturePtr countdown = screen->showCountdown();
    frames(40);
    render("party-pregame-F");
    EXPECT_TRUE(onStage(*pregame->child("getReadyAnimation")));
    while (!countdown->isComplete()) frames(1);

    // The first question.
    auto gameplay = screen->setupGameplayView();
    FuturePtr ready = gameplay->showNextQuestion(play->quiz()->getQuestion(0), 0);
    play->incrementQuestion();
    // 1.5 s, by which time the question's future must have completed.
    frames(90);
    render("party-first-question");
    EXPECT_TRUE(ready->isComplete());
    for (int i = 0; i < PartyGameplayView::BUTTON_COUNT; ++i)
        EXPECT_TRUE(onStage(*screen->gameplayView()->answerButton(i))) << "answer " << i;
}

INSTANTIATE_TEST_SUITE_P(Devices, PartyQuizScreenPictureTest,
                         ::testing::Values(Device{"iphone", false}, Device{"iphone-notch", false}, Device{"ipad", false},
                                           Device{"ipad", true}),
                         [](const ::testing::TestParamInfo<Device>& info) {
                             // GoogleTest accepts no hyphen in a parameter's name, so
                             // "iphone-notch" becomes "iphone_notch". The names must also stay
                             // distinct.
                             std::string name = nameOf(info.param);
                             for (char& c : name)
                                 if (c == '-') c = '_';
                             return name;
                         });

}  // namespace
}  // namespace qx
