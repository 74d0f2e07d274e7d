/*
 * Drives a tip through a fake host screen and checks when it shows, what it lays over the stage,
 * how it completes and how it goes away. The host answers the tip's questions from plain fields,
 * and a test changes those fields between frames to let a position or a cut-out arrive late or
 * vanish. What the tip tells the host goes into the fixture's log, which the tests count. The
 * fixture makes the host the current screen and clears the log before the test body runs, so the
 * counts start from zero.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ftue/Tip.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "support/StagePicture.h"
#include "tracking/IPageTracking.h"
#include "ui/generic/CutOverlay.h"
#include "ui/navigation/ITipScreen.h"
#include "ui/navigation/TranslationManager.h"
#include "FTUEFixture.h"

namespace qx {
namespace {

// Passed to init and handed back to the host with its calls, where it becomes the suffix of the
// log entries. The literals such as "onShowTip:FTUEStateHomeScreenTip" have to change together
// with it.
constexpr const char* HOME_TIP_STATE = "FTUEStateHomeScreenTip";

// A host screen that answers from its fields and records the tip's calls into a log.
class RecordingTipHost : public Sprite, public ITipScreen, public IPageTracking {
public:
    // The log is kept by reference, so it has to outlive the host.
    explicit RecordingTipHost(std::vector<std::string>& log) : _log(log) {
        // Three game rows, so that taps and pictures have something below the tip.
        for (int row = 0; row < 3; ++row) {
            // Row 0 is white and the other two are light grey. The picture test reads these
            // colours back, so a change here has to be made there too.
            graphics().beginFill(row == 0 ? 0xFFFFFF : 0xEEEEEE);
            // Rows are 120 high at a pitch of 130: they span y 200 to 320, 330 to 450 and 460 to
            // 580.
            graphics().drawRect(0, 200 + row * 130, 640, 120);
            graphics().endFill();
        }
    }
    // A rectangle in cutout implies that one is wanted. withCutout alone says that one is wanted
    // while its rectangle is still unknown, which is the state a tip has to wait out.
    bool shouldShowCutout(const std::string&) override { return cutout.has_value() || withCutout; }
    std::optional<Rectangle> getCutoutRectangle(const std::string&) override { return cutout; }
    std::optional<Rectangle> getMouseEnabledRectangle(const std::string&) override { return touchArea; }
    std::optional<Point> getTipPositionGlobal(const std::string&) override { return position; }
    double getTipScale(const std::string&) override { return scale; }
    std::string getTipClass(const std::string&) override { return tipClass; }
    FuturePtr getTipCompleted(const std::string&) override { return completed; }
    void onShowTip(const std::string& state) override { _log.push_back("onShowTip:" + state); }
    void onRemoveTip(const std::string& state) override { _log.push_back("onRemoveTip:" + state); }
    // The signal stays a member of the host; a test dispatches it to make the tip lay itself out
    // again.
    Signal<>* tipNeedsUpdateLayout() override { return &layout; }
    std::string getTrackingName() const override { return "host"; }

    bool withCutout = false;
    std::optional<Rectangle> cutout;
    std::optional<Rectangle> touchArea;
    std::optional<Point> position;
    double scale = 1;
    std::string tipClass = "ftueTips_HomeScreenTip";
    // Pending until a test completes it. A test that needs an unfinished future again has to put a
    // new one here.
    TriggerFuturePtr completed = std::make_shared<TriggerFuture>();
    Signal<> layout;

private:
    std::vector<std::string>& _log;
};

class TipTest : public test::FTUEFixture {
protected:
    TipTest() {
        host = std::make_shared<RecordingTipHost>(log);
        screens->setCurrentScreen(host);
        runFrames(2);
        // Cleared after the frames have run, so that entries made while the host becomes the
        // current screen don't enter the counts.
        log.clear();
    }
    // The first row, its right half the touch area, the tip at its bottom-right corner.
    void layOut() {
        // The cut-out spans x 0 to 640 and the touch area x 320 to 640, so a point at x = 100 lies
        // in the cut-out alone and one at x = 500 lies in both.
        host->cutout = Rectangle{0, 200, 640, 120};
        host->touchArea = Rectangle{320, 200, 320, 120};
        host->position = Point{640, 320};
    }
    void runFrames(int frames) {
        // 17 ms is a little more than 1/60 s (16.7 ms).
        for (int i = 0; i < frames; ++i) loop().advance(17);
    }
    // How the tip's completion ended: "pending", "success" or the failure's text.
    static std::string outcome(const FuturePtr& future) {
        // A null future reads as "pending" too, so a test that cares about the difference has to
        // check for null itself.
        if (!future || !future->isComplete()) return "pending";
        // The failure is the left side of the result, read only once the future is known to be
        // complete and not a success.
        return future->isSuccess() ? "success" : future->result()->getLeft().text();
    }
    long count(const std::string& entry) const { return std::count(log.begin(), log.end(), entry); }

    std::shared_ptr<RecordingTipHost> host;
    // Declared after host and so destroyed before it: the fixture still holds the host while the
    // tip is torn down.
    Tip tip;
};

// The two values arrive one at a time. Neither the frames without both nor those with the position
// alone may show the tip; the first frame after the cut-out is set shows it, once.
TEST_F(TipTest, ATipShowsOnTheFirstFrameThatKnowsBothItsPositionAndItsCutout) {
    host->withCutout = true;
    tip.init(host, "TIP_TEXT_HOME_SCREEN", Value(), HOME_TIP_STATE);
    tip.show();
    runFrames(3);
    EXPECT_EQ(count("onShowTip:FTUEStateHomeScreenTip"), 0);
    host->position = Point{640, 320};
    runFrames(3);
    // The clip is already built while the tip waits for its cut-out, so a clip that isn't null
    // doesn't mean a tip that is shown.
    EXPECT_NE(tip.clip(), nullptr);
    EXPECT_EQ(count("onShowTip:FTUEStateHomeScreenTip"), 0);
    host->cutout = Rectangle{0, 200, 640, 120};
    runFrames(1);
    EXPECT_EQ(count("onShowTip:FTUEStateHomeScreenTip"), 1);
    ASSERT_NE(tip.overlay(), nullptr);
    // With a cut-out the clip hangs in the overlay and not directly in the screen layer, so both
    // come and go together.
    EXPECT_EQ(tip.clip()->parent(), tip.overlay().get());
    EXPECT_NE(tip.overlay()->parent(), nullptr);
    EXPECT_EQ(tip.clip()->x(), 640);
    EXPECT_EQ(tip.clip()->y(), 320);
}

// The overlay fades in from 25/60 s over 20/60 s as one layer.
TEST_F(TipTest, TheOverlayFadesInAfterTheInitialDelay) {
    layOut();
    tip.init(host, "TIP_TEXT_HOME_SCREEN", Value(), HOME_TIP_STATE);
    tip.show();
    ASSERT_NE(tip.overlay(), nullptr);
    EXPECT_EQ(tip.overlay()->blendMode(), BlendMode::Layer);
    EXPECT_EQ(tip.overlay()->alpha(), 0);
    EXPECT_EQ(tip.timeline().labelTime("tipStart"), std::optional<double>(Tip::INITIAL_DELAY));
    EXPECT_EQ(tip.timeline().labelTime("cutoutFadeInStart"), std::optional<double>(Tip::INITIAL_DELAY));
    // The fade runs from 25/60 s (about 417 ms) to 45/60 s (750 ms). At 400 ms it hasn't begun,
    // and at 800 ms it is over.
    loop().advance(400);
    EXPECT_EQ(tip.overlay()->alpha(), 0);
    loop().advance(400);
    EXPECT_EQ(tip.overlay()->alpha(), 1);
}

// The home tip lets touches through on the right half of its cut-out only.
TEST_F(TipTest, ATouchAreaNarrowerThanTheCutoutLeavesItsLeftHalfCaught) {
    layOut();
    tip.init(host, "TIP_TEXT_HOME_SCREEN", Value(), HOME_TIP_STATE);
    tip.show();
    loop().advance(1000);
    const auto overlay = std::static_pointer_cast<DisplayObject>(tip.overlay());
    auto target = [&](double x, double y) { return std::static_pointer_cast<DisplayObject>(stage->pointerTargetAt({x, y})); };
    // (100, 260) lies in the cut-out but left of the touch area and (100, 600) lies below the
    // cut-out, so the overlay catches both. (500, 260) lies in the touch area and reaches the host
    // underneath.
    EXPECT_EQ(target(100, 260), overlay);
    EXPECT_EQ(target(100, 600), overlay);
    EXPECT_EQ(target(500, 260), std::static_pointer_cast<DisplayObject>(host));
}

// No cut-out is wanted here, so the position is enough and the tip shows within show() itself,
// before any frame has run.
TEST_F(TipTest, ATipWithoutCutoutLaysOnlyItsClipOverTheScreen) {
    host->position = Point{20, 500};
    host->scale = 0.5;
    tip.init(host, "TIP_TEXT_HOME_SCREEN", Value(), HOME_TIP_STATE);
    tip.show();
    EXPECT_EQ(tip.overlay(), nullptr);
    ASSERT_NE(tip.clip(), nullptr);
    EXPECT_EQ(tip.clip()->parent(), screens->currentScreenLayer().get());
    EXPECT_EQ(tip.clip()->scaleX(), 0.5);
    EXPECT_EQ(count("onShowTip:FTUEStateHomeScreenTip"), 1);
}

TEST_F(TipTest, TheCompletionFollowsTheScreensFutureAlsoWhenItIsDoneAlready) {
    layOut();
    host->completed->complete();
    tip.init(host, "TIP_TEXT_HOME_SCREEN", Value(), HOME_TIP_STATE);
    EXPECT_EQ(outcome(tip.complete()), "success");

    // The first future is already complete, so the second half needs a new one to see the pending
    // state.
    Tip later;
    host->completed = std::make_shared<TriggerFuture>();
    later.init(host, "TIP_TEXT_HOME_SCREEN", Value(), HOME_TIP_STATE);
    EXPECT_EQ(outcome(later.complete()), "pending");
    host->completed->complete();
    // No frame runs after complete(), so the tip has to pass the host's completion on at once.
    EXPECT_EQ(outcome(later.complete()), "success");
}

// Two different failures with their own texts: a clip class that doesn't exist, and a position
// that disappears after the tip has been shown.
TEST_F(TipTest, ATipThatCannotBeBuiltOrDrawnFails) {
    layOut();
    host->tipClass = "ftueTips_NoSuchTip";
    tip.init(host, "TIP_TEXT_HOME_SCREEN", Value(), HOME_TIP_STATE);
    tip.show();
    loop().advance(1000);
    EXPECT_EQ(outcome(tip.complete()), "tip failed to initialize");
    EXPECT_EQ(count("onShowTip:FTUEStateHomeScreenTip"), 0);

    // A position lost on a layout update: the tip fails and goes.
    Tip lost;
    host->tipClass = "ftueTips_HomeScreenTip";
    lost.init(host, "TIP_TEXT_HOME_SCREEN", Value(), HOME_TIP_STATE);
    lost.show();
    // The tip is already on the stage at this point. Dispatching the layout signal makes it ask
    // for its position again, and it now gets an empty answer.
    host->position.reset();
    host->layout.dispatch();
    EXPECT_EQ(outcome(lost.complete()), "tip is in a bad state");
    EXPECT_TRUE(logged("Tip.drawTip() is expecting a value from a function that can return null"));
    // The log covers both tips, so a single removal means that the one that could not be built
    // added none.
    EXPECT_EQ(count("onRemoveTip:FTUEStateHomeScreenTip"), 1);
    // The tip keeps its overlay object after it has failed; what ends is the overlay's place on
    // the stage.
    EXPECT_EQ(lost.overlay()->parent(), nullptr);
}

// The tip is removed while it still waits for its position and cut-out. The host is told of the
// removal although the tip was never shown, and the second remove() adds nothing.
TEST_F(TipTest, RemovingTellsTheScreenOnceAndALaterReadinessShowsNothing) {
    host->withCutout = true;
    tip.init(host, "TIP_TEXT_HOME_SCREEN", Value(), HOME_TIP_STATE);
    tip.show();
    tip.remove();
    tip.remove();
    EXPECT_EQ(count("onRemoveTip:FTUEStateHomeScreenTip"), 1);
    // Both values are known from here on, so a tip that still polled its host after remove() would
    // show itself in these frames.
    layOut();
    runFrames(3);
    EXPECT_EQ(count("onShowTip:FTUEStateHomeScreenTip"), 0);
}

TEST_F(TipTest, AScreenThatHostsNoTipsGetsAnInertTip) {
    auto plain = std::make_shared<Sprite>();
    tip.init(plain, "TIP_TEXT_HOME_SCREEN", Value(), HOME_TIP_STATE);
    tip.show();
    // An inert tip has no future at all, not a failed one, so a caller has to check complete() for
    // null before using it.
    EXPECT_EQ(tip.complete(), nullptr);
    EXPECT_TRUE(logged("screen is not ITipScreen"));
}

TEST_F(TipTest, TheTextIsTheTranslatedKeyWithItsValues) {
    // With echoValues on, a translated text is its key followed by its values in braces, so one
    // comparison covers both the key and the values.
    translations.echoValues = true;
    host->position = Point{0, 0};
    // show() isn't needed here: init alone builds the clip and fills its text field.
    tip.init(host, "TIP_TEXT_PICK_A_PLAYLIST", Value::object({{"numDisplayed", 3}}), HOME_TIP_STATE);
    ASSERT_NE(tip.clip(), nullptr);
    auto field = tip.clip()->getDescendantAs<TextField>("textfield");
    ASSERT_NE(field, nullptr);
    EXPECT_NE(field->text().find("TIP_TEXT_PICK_A_PLAYLIST{numDisplayed=3}"), std::string::npos);
}

TEST_F(TipTest, ALongerLanguagesTextIsFittedIntoTheBubble) {
    TranslationManager::instance().init();
    host->position = Point{0, 0};
    for (const char* language : {"de", "fr", "ru"}) {
        SCOPED_TRACE(language);
        TranslationManager::instance().importTextForLocale(language);
        // A new tip for each language, made after that language's texts have been imported,
        // because init is what sets the text.
        Tip shown;
        shown.init(host, "TIP_TEXT_PICK_A_PLAYLIST", Value::object({{"numDisplayed", 3}, {"numOwned", 3}}), HOME_TIP_STATE);
        ASSERT_NE(shown.clip(), nullptr);
        auto field = shown.clip()->getDescendantAs<TextField>("textfield");
        ASSERT_NE(field, nullptr);
        // The lines plus one gutter have to fit the field's height, or the last line would be cut
        // off.
        EXPECT_LE(field->textHeight(), field->height() - TextEngine::GUTTER) << field->text();
        shown.remove();
    }
}

// The home tip's lines stand in the middle of its bubble (28 to 158 in the clip) whether they take
// one line (Korean) or two (English).
TEST_F(TipTest, TheTipsLinesStandInTheMiddleOfTheBubble) {
    TranslationManager::instance().init();
    host->position = Point{0, 0};
    for (const auto& [language, lines] : {std::pair{"ko", 1}, std::pair{"en", 2}}) {
        SCOPED_TRACE(language);
        TranslationManager::instance().importTextForLocale(language);
        Tip shown;
        shown.init(host, "TIP_TEXT_HOME_SCREEN", Value(), HOME_TIP_STATE);
        ASSERT_NE(shown.clip(), nullptr);
        auto field = shown.clip()->getDescendantAs<TextField>("textfield");
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(field->numLines(), lines) << field->text();
        // The middle of the lines is the field's y plus the gutter plus half the text's height.
        // The bubble's middle is (28 + 158) / 2 = 93, so 89 to 97 passes.
        EXPECT_NEAR(field->y() + TextEngine::GUTTER + field->textHeight() / 2, (28 + 158) / 2.0, 4) << field->text();
        shown.remove();
    }
}

// The home tip over its row, once faded in; with QX_SCREENSHOT_DIR set the picture is written
// there.
TEST_F(TipTest, PictureOfTheHomeTipOverItsRow) {
    translations.texts["TIP_TEXT_HOME_SCREEN"] = "Tap PLAY to take your turn!";
    // Differs from both row colours, so a sampled pixel tells the bare stage from a row.
    stage->setColor(0xDDDDDD);
    layOut();
    tip.init(host, "TIP_TEXT_HOME_SCREEN", Value(), HOME_TIP_STATE);
    tip.show();
    // Well past the fade's end at 750 ms, so the picture shows the overlay at full strength.
    loop().advance(1500);
    // The bubble has played up to its "end".
    EXPECT_EQ(tip.clip()->currentFrame(), tip.clip()->totalFrames());
    auto bitmap = test::drawPicture(*stage, 640, 1136, 0xFF000000u);
    // Dimmed above the row, the row itself as drawn, the bubble below it.
    EXPECT_NE(bitmap->getPixel(100, 100) & 0xFFFFFFu, 0xDDDDDDu);
    // This point lies in the cut-out, so the white row has to come through undimmed. The mask
    // drops the alpha byte and leaves the colour.
    EXPECT_EQ(bitmap->getPixel(100, 260) & 0xFFFFFFu, 0xFFFFFFu);
    // y = 500 lies in the third row, drawn in 0xEEEEEE; any other colour there means that
    // something covers the row.
    EXPECT_NE(bitmap->getPixel(100, 500) & 0xFFFFFFu, 0xEEEEEEu);
    test::savePicture(*bitmap, "ftue_home_tip.png");
}

}  // namespace
}  // namespace qx
