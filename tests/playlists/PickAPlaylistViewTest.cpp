/*
 * Checks the parts around the list on the pick screen: the translated title, the banner of the
 * day, the footer, the overlay and the wrapping of row names, and ends with pictures per device.
 * fresh() puts a new screen on the stage and keeps it in built until dropAll() destroys the
 * collected ones. The clock, the banner marks and the player's category are set before fresh(),
 * since the new screen reads them. Taking a screen off the stage has effects of its own, such as
 * marking the overlay as seen, so the order of these calls matters.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/value/Json.h"
#include "platform/display/Shape.h"
#include "platform/display/TextField.h"
#include "playlists/PickAPlaylistFixture.h"
#include "playlists/PickAPlaylistListItem.h"
#include "platform/display/TextField.h"
#include "core/native/MobileDeviceUtil.h"
#include "core/sdk/Vono.h"
#include "platform/clips/ClipLibrary.h"
#include "server/UserCategory.h"
#include "server/UserFlagsController.h"
#include "support/FakeToastStatus.h"
#include "ui/navigation/TranslationManager.h"

namespace qx::test {
namespace {

// In seconds; the loop's clock takes milliseconds, so values built from it are multiplied by 1000
// when set.
constexpr std::int64_t DAY = 86400;
// Midday UTC of a Monday (day 20458 since the epoch).
constexpr std::int64_t MONDAY_NOON = 20458 * DAY + 12 * 3600;

// The regular view's header, footer, banner and the overlay on the pick screen.
class PickAPlaylistViewTest : public PickAPlaylistFixture {
protected:
    // A fixed offset of 0 keeps the local weekday equal to the UTC one, so the banner tests do not
    // depend on the machine's time zone.
    PickAPlaylistViewTest() { loop().setTimezoneOffsetMinutes(0); }
    // The pointer is borrowed from the screen and is null when the screen uses another kind of
    // view. It must not outlive the screen.
    RegularPickAPlaylistView* view(const std::shared_ptr<PickAPlaylistScreen>& screen) const {
        return dynamic_cast<RegularPickAPlaylistView*>(screen->view().get());
    }
    // The device clock at that many days after a Monday's noon, the third round long past.
    void onDay(int daysAfterMonday) {
        loop().setEpochMs(static_cast<double>(MONDAY_NOON + daysAfterMonday * DAY) * 1000);
        loop().advance(1000);
        // Counted from the Monday itself and not from the chosen day, so the third round lies at
        // least 30 days back for any day of that week.
        toasts.thirdQuiz = MONDAY_NOON - 30 * DAY;
        UserStatusService::setThirdPvpQuizComplete();
    }
    // The first MovieClip in the holder is taken as the banner. A missing holder and a holder
    // without such a clip both read as \"none\".
    std::string bannerName(const std::shared_ptr<PickAPlaylistScreen>& screen) const {
        const auto& holder = view(screen)->toastBanner();
        if (!holder) return "none";
        for (const auto& child : holder->children())
            if (auto clip = std::dynamic_pointer_cast<MovieClip>(child)) return RegularPickAPlaylistView::bannerPromoName(clip->name());
        return "none";
    }
    // Earlier screens leave the stage but are not destroyed yet, so two screens never overlap in a
    // picture or share the taps.
    std::shared_ptr<PickAPlaylistScreen> fresh() {
        for (const auto& old : built)
            if (old->parent()) stage->removeChild(old);
        // The genres are shuffled first, because the screen takes its offer from the controller
        // when it is built.
        quizController.shuffleGenres();
        auto screen = std::make_shared<PickAPlaylistScreen>(true);
        stage->addChild(screen);
        built.push_back(screen);
        return screen;
    }
    // Tests that call fresh() end with this. Each screen leaves the stage before it is destroyed,
    // and the list is emptied so that a second call does nothing.
    void dropAll() {
        for (const auto& s : built) {
            if (s->parent()) stage->removeChild(s);
            s->destroy();
        }
        built.clear();
    }

    // A veteran player (not early), or back to an early one.
    static void setEarly(bool early) {
        // Going back only drops the category object, so that it is made again.
        if (early) {
            UserCategory::resetInstance();
            return;
        }
        // The finished introduction and the veteran mark have to be stored before the category is
        // worked out again on the last line.
        UserFlagsController::instance().setFlag(UserStatusService::FLAG_FTUE_COMPLETED, Value(1));
        UserStatusService::setVeteran();
        UserCategory::updateIsEarly();
    }

    // The overlay counts as never seen again.
    static void forgetOverlaySeen() {
        const std::string flag = UserStatusService::FLAG_THIRD_PVP_QUIZ_COMPLETED;
        // The flag lives in two places, the device storage under the player's id and the user
        // flags. Clearing one alone would leave the other to report the overlay as seen.
        if (const auto& storage = Vono::storage()) storage->storeObject(std::string(ME) + "_" + flag, Value());
        UserFlagsController::instance().deleteFlag(flag);
    }

    FakeToastStatus toasts;
    std::vector<std::shared_ptr<PickAPlaylistScreen>> built;
};

TEST_F(PickAPlaylistViewTest, TheTitleIsInCapitalsInEveryLanguage) {
    // The titles are UTF-8 bytes. The last one is split into two literals because a hex escape
    // takes in every hex digit after it, and the A that follows would become part of the escape.
    const struct {
        const char* language;
        const char* title;
    } cases[] = {
        {"de", "W\xC3\x84HLE EINE PLAYLIST"},
        {"ru", "\xD0\x92\xD0\xAB\xD0\x91\xD0\x95\xD0\xA0\xD0\x98 \xD0\x9F\xD0\x9B\xD0\x95\xD0\x99\xD0\x9B\xD0\x98\xD0\xA1\xD0\xA2"},
        {"tr", "B\xC4\xB0R \xC3\x87" "ALMA L\xC4\xB0STES\xC4\xB0 SE\xC3\x87"},
    };
    useEnglish();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        // The language is loaded before fresh(), so the new header is built with its texts.
        TranslationManager::instance().importTextForLocale(c.language);
        auto screen = fresh();
        auto title = view(screen)->header()->getDescendantAs<TextField>("headerText");
        ASSERT_TRUE(title);
        EXPECT_EQ(title->text(), c.title);
    }
    dropAll();
}

TEST_F(PickAPlaylistViewTest, TheBannerOfTheDayShowsOnceAndSlidesInAfterTwoSeconds) {
    struct Case {
        const char* name;
        int day;
        int coins;
        const char* banner;
    };
    // The day counts from Monday, so 3 is Thursday and 4 is Friday. The two Friday rows lie on
    // either side of the coin limit: 400 brings the banner and 399 does not.
    const Case cases[] = {
        {"Monday", 0, 0, "[object TrySomethingNewBanner]"},
        {"Thursday", 3, 0, "[object NewPlaylistsBanner]"},
        {"Friday with 400 coins", 4, 400, "[object EnoughCoinsBanner]"},
        {"Friday with 399 coins", 4, 399, "none"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The status remembers when each banner was last shown; resetting all three keeps one case
        // from suppressing the next.
        toasts.tryNew = toasts.newReleases = toasts.enoughCoins = 0;
        onDay(c.day);
        user()->setCash(c.coins);
        auto screen = fresh();
        EXPECT_EQ(bannerName(screen), c.banner);
        if (std::string(c.banner) != "none") {
            const auto& holder = view(screen)->toastBanner();
            auto close = holder->getChildByName("closeBtn");
            ASSERT_TRUE(close);
            EXPECT_TRUE(close->visible()) << "the close control shows at once";
            DisplayObjectPtr banner;
            // The close control may be a MovieClip as well, so it is left out by identity to find
            // the moving banner.
            for (const auto& child : holder->children())
                if (std::dynamic_pointer_cast<MovieClip>(child) && child != close) banner = child;
            ASSERT_TRUE(banner);
            // Position plus height is the lower edge; at or above 0 nothing of the banner can be
            // seen, with half a unit left for rounding.
            EXPECT_LE(banner->y() + banner->height(), 0.5) << "wholly above the screen";
            runFrames(100);
            EXPECT_LE(banner->y() + banner->height(), 0.5) << "still hidden before 2 s";
            // 160 frames in all, enough for the two-second wait and the slide, so the position
            // below is the resting one.
            runFrames(60);
            EXPECT_NEAR(banner->y(), MobileDeviceUtil::getPossibleTopOffset() + view(screen)->headerHeight() - 1, 0.5)
                << "its top meets the strip's top";
            const auto displays = events("promoDisplay");
            const std::string all = Json::stringify(Value::list(std::vector<Value>(displays.begin(), displays.end())));
            EXPECT_NE(all.find(c.banner), std::string::npos);
            // Built on the same day without resetting the status, so the mark left by the first
            // showing must hold the banner back.
            auto again = fresh();
            EXPECT_EQ(bannerName(again), "none") << "a second build that day";
        }
    }
    dropAll();
}

// The strip began at the header's height from the top of the screen, so on a notched phone the
// banner slid over the header; it begins under the header now.
TEST_F(PickAPlaylistViewTest, OnANotchedPhoneTheBannerStaysBelowTheHeader) {
    useDevice("iphone-notch");
    // Without a top offset this test would pass even if the offset were ignored.
    ASSERT_GT(MobileDeviceUtil::getPossibleTopOffset(), 0);
    onDay(0);
    auto screen = fresh();
    ASSERT_NE(bannerName(screen), "none");
    runFrames(160);
    const Rectangle header = screen->header()->getBounds(stage.get());
    DisplayObjectPtr banner;
    for (const auto& child : view(screen)->toastBanner()->children())
        if (std::dynamic_pointer_cast<MovieClip>(child) && child->name() != "closeBtn") banner = child;
    ASSERT_TRUE(banner);
    // The banner rests 1 unit over the header's lower edge, so the tolerance of 1.5 allows that
    // overlap and a little rounding.
    EXPECT_GE(banner->getBounds(stage.get()).y, header.y + header.height - 1.5);
    dropAll();
}

// The VIP line belongs to the footer but must stay put while the footer is centred, so moveToX()
// has to shift it the other way: at 12.5 the text sits at 113.5 inside the footer, and at -30 at
// 156.
TEST_F(PickAPlaylistViewTest, TheFooterKeepsTheVipLineAt126And461WhereverItMoves) {
    auto screen = fresh();
    auto footer = std::make_shared<PickPlaylistFooter>();
    for (double x : {0.0, 12.5, -30.0}) {
        footer->moveToX(x);
        EXPECT_DOUBLE_EQ(footer->x() + footer->vipTextfield()->x(), 126);
        EXPECT_DOUBLE_EQ(footer->x() + footer->vipIcon()->x(), 461);
        EXPECT_DOUBLE_EQ(footer->vipTextfield()->y(), 11);
    }
    EXPECT_NEAR(footer->vipIcon()->width(), 41, 0.01);
    EXPECT_NEAR(footer->vipIcon()->height(), 63, 0.01);
    EXPECT_DOUBLE_EQ(footer->pickGenreButton()->y(), 84);
    EXPECT_DOUBLE_EQ(footer->moreGenreButton()->y(), 195);
    // Called twice on purpose: each call adds a button instead of reusing the last, so the footer
    // ends up with two clips that have a savings part.
    footer->showSaleButton();
    footer->showSaleButton();
    int sales = 0;
    for (const auto& child : footer->children())
        if (auto clip = std::dynamic_pointer_cast<MovieClip>(child); clip && clip->getDescendant("savings")) ++sales;
    EXPECT_EQ(sales, 2) << "buttons made by earlier calls stay";
    EXPECT_FALSE(footer->pickGenreButton()->visible());
    dropAll();
}

// Without the VIP line there is no need for the wide gap, so the more-playlists button moves up to
// 20 below the shuffle button instead of standing at 195.
TEST_F(PickAPlaylistViewTest, AnEarlyPlayersFooterHasNoVipLineAndItsMoreButtonSitsUnderTheShuffleButton) {
    for (bool early : {false, true}) {
        SCOPED_TRACE(early ? "early" : "other");
        setEarly(early);
        auto screen = fresh();
        const auto& footer = screen->footer();
        ASSERT_TRUE(footer);
        EXPECT_EQ(footer->vipTextfield()->visible(), !early);
        EXPECT_EQ(footer->vipIcon()->visible(), !early);
        const double more = early ? 84 + footer->pickGenreButton()->height() + 20 : 195;
        EXPECT_DOUBLE_EQ(footer->moreGenreButton()->y(), more);
        if (!early) {
            // The zero count before the tap shows that the single entry after it comes from the
            // icon.
            EXPECT_EQ(std::count(log.begin(), log.end(), "ShopController.openVipShop:vip-pick"), 0);
            click(footer->vipIcon());
            EXPECT_EQ(std::count(log.begin(), log.end(), "ShopController.openVipShop:vip-pick"), 1);
        }
    }
    dropAll();
}

TEST_F(PickAPlaylistViewTest, TheOverlayVeilsAllButTheBandAroundTheShopButtonAndFadesInAfterASecond) {
    // Three rounds must be counted before the screen is built, or there is no overlay to test.
    for (int i = 0; i < 3; ++i) UserCounterController::instance().incrementCounter("counter_numPvPQuizzesPlayed");
    auto screen = fresh();
    const auto& overlay = screen->overlay();
    ASSERT_TRUE(overlay);
    const double s = screen->content()->scaleX();
    const Rectangle button = screen->footer()->moreGenreButton()->getBounds(stage.get());
    // The margin of 10 is in content units and the overlay lies in stage units, hence the scale:
    // at 0.5 the band begins 5 above the button.
    EXPECT_NEAR(overlay->bandTop(), button.y - 10 * s, 1e-6);
    EXPECT_NEAR(overlay->bandBottom(), button.y + screen->footer()->moreGenreButton()->height() * s + 10 * s, 1e-6);
    // The hit test uses the drawn shape, so a point in the band misses even though it lies inside
    // the veil's bounding box.
    EXPECT_TRUE(overlay->veil()->hitTestPoint(5, overlay->bandTop() - 5, true));
    EXPECT_FALSE(overlay->veil()->hitTestPoint(5, (overlay->bandTop() + overlay->bandBottom()) / 2, true));
    EXPECT_DOUBLE_EQ(overlay->alpha(), 0);
    // Frame counts add up: 55 is still within the first second, 125 is past the fade, and 145
    // leaves time for the arrow to move.
    runFrames(55);
    EXPECT_DOUBLE_EQ(overlay->alpha(), 0) << "nothing in the first second";
    runFrames(70);
    EXPECT_DOUBLE_EQ(overlay->alpha(), 1);
    runFrames(20);
    ASSERT_TRUE(overlay->arrow()) << "at frame 8 the arrow moves onto the overlay";
    // A negative vertical scale turns the arrow upside down, so it points up at the button from
    // its place below the band.
    EXPECT_LT(overlay->arrow()->scaleY(), 0) << "flipped to point up";
    EXPECT_NEAR(overlay->arrow()->y(), overlay->bandBottom() + 100 * s, 1e-6);
    EXPECT_FALSE(UserStatusService::isThirdPvpQuizComplete());
    // Until now the flag was unset, so merely seeing the overlay does not count; leaving the stage
    // does.
    stage->removeChild(screen);
    EXPECT_TRUE(UserStatusService::isThirdPvpQuizComplete()) << "leaving the screen sets the flag";
    dropAll();
}

// The pictures of the pick screen on each device, for review (QX_SCREENSHOT_DIR).
// A row's name is never cut: one that a line holds stays on it (shrunk a little at most); a longer
// one takes a second line before it shrinks far below its neighbours, with no word alone on that
// line, and the stars stand under it inside the card.
TEST_F(PickAPlaylistViewTest, ARowsNameLongerThanItsFieldTakesASecondLineBeforeItShrinks) {
    // The fourth column of numbers is relative: 0.8 lets the longest name shrink to four fifths of
    // the size drawn in the clip, while 1 allows no shrinking.
    useEnglish();
    const struct {
        const char* name;
        int lines;
        double smallest;  // of the clip's size
    } cases[] = {
        {"Rock", 1, 1},
        {"Rock Classics", 1, 1},
        {"Seventies Rock Radio", 2, 1},
        {"Nineties Alternative", 2, 1},
        {"Nineties Alternative Anthems Forever", 2, 0.8},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PickAPlaylistListItem item(std::make_shared<Genre>("900", c.name, 0, true));
        auto row = std::dynamic_pointer_cast<MovieClip>(item.getChildAt(0));
        auto field = row ? row->getDescendantAs<TextField>("text") : nullptr;
        auto stars = row ? row->getDescendantAs<DisplayObject>("stars") : nullptr;
        ASSERT_TRUE(field && stars);
        EXPECT_EQ(field->text(), c.name);
        EXPECT_LE(field->textWidth(), field->width());
        EXPECT_EQ(field->numLines(), c.lines);
        // The current format holds the size after fitting and the default format the size the clip
        // was drawn with, so their ratio tells how far the name shrank.
        const int size = field->getTextFormat().size.value_or(0);
        const int drawn = field->defaultTextFormat().size.value_or(0);
        EXPECT_GE(size, c.smallest * drawn) << "shrunk far below the clip's " << drawn;
        EXPECT_LE(field->y() + field->height(), stars->y()) << "the stars under the name";
        EXPECT_GE(field->y(), 0);
        EXPECT_LE(stars->y() + stars->height(), PickAPlaylistListItem::CARD_HEIGHT);
        const std::string name = c.name;
        // Names of two words are exempt, since splitting them has to leave one word on the second
        // line.
        if (c.lines == 2 && std::count(name.begin(), name.end(), ' ') >= 2) {
            std::string second = field->getLineText(1);
            while (!second.empty() && second.back() == ' ') second.pop_back();
            EXPECT_NE(second.find(' '), std::string::npos) << "a word alone on the second line: " << second;
        }
    }
}

// Walks through the screen's main states on each device and saves a picture of each. The states
// build on one another, so what one step switches on is switched off before the next that must not
// show it.
TEST_F(PickAPlaylistViewTest, PicturesOfThePickScreen) {
    struct Device {
        const char* name;
        bool landscape;
    };
    for (const Device& d : {Device{"iphone", false}, Device{"iphone-notch", false}, Device{"ipad", true}}) {
        SCOPED_TRACE(d.name);
        useDevice(d.name, d.landscape);
        const std::string tag = std::string(d.name) + (d.landscape ? "-landscape" : "");
        setEarly(false);
        // A recommender of its own per picture, so that each asks the server again.
        std::unique_ptr<FourthSlotRecoController> recommender = std::make_unique<FourthSlotRecoController>();
        auto screen = fresh();
        ASSERT_TRUE(recommend("900", "freeTrial"));
        // Waits until the slot's button has stopped animating, or the slot has gone, so that the
        // picture does not catch it half way. The limit of 200 frames keeps a stuck animation from
        // hanging the test.
        ASSERT_TRUE(runFramesUntil([&] { return !screen->fourthSlot() || !screen->fourthSlot()->button()->isPlaying(); }, 200));
        ASSERT_TRUE(screen->fourthSlot());
        picture(tag + "_freeTrialSlot");
        EXPECT_EQ(screen->listItems().size(), 3u);

        fakes.videoService->manager->fill = true;
        // The new controller is constructed before the assignment destroys the old one, so for a
        // moment both exist.
        recommender = std::make_unique<FourthSlotRecoController>();
        screen = fresh();
        ASSERT_TRUE(recommend("900", "tryAgain"));
        runFramesUntil([&] { return !screen->fourthSlot()->button()->isPlaying(); }, 200);
        EXPECT_EQ(screen->fourthSlot()->form(), FourthSlotButton::Form::Replay);
        picture(tag + "_replaySlot");

        // With no video to fill the slot and the pack on sale, the same tryAgain recommendation
        // now gives a card instead of the replay form.
        fakes.videoService->manager->fill = false;
        packSale.onSale.insert("900");
        packSale.prices["900"] = 375;
        packSale.percentOff["900"] = 25;
        powerupPack.packToShow = offer(60, 100);
        recommender = std::make_unique<FourthSlotRecoController>();
        screen = fresh();
        ASSERT_TRUE(recommend("900", "tryAgain"));
        runFramesUntil([&] { return screen->fourthSlot()->form() == FourthSlotButton::Form::Card; }, 200);
        runFrames(5);
        picture(tag + "_cardOnSaleAndRefillSale");
        packSale.onSale.clear();
        powerupPack.packToShow = nullptr;

        screen = fresh();
        screen->onShowTip(PickAPlaylistScreen::FIRST_TIP_STATE);
        if (auto cutout = screen->getCutoutRectangle(PickAPlaylistScreen::FIRST_TIP_STATE)) {
            // Imitates the dimming around the tip with two rectangles, above and below the cutout.
            // The lower one runs past the stage's end, which does no harm in the picture.
            auto dim = std::make_shared<Shape>();
            dim->graphics().beginFill(0x000000, 0.6);
            dim->graphics().drawRect(0, 0, stage->stageWidth(), cutout->y);
            dim->graphics().drawRect(0, cutout->y + cutout->height, stage->stageWidth(), stage->stageHeight());
            dim->graphics().endFill();
            stage->addChild(dim);
            auto tip = ClipLibrary::instance().create(screen->getTipClass(PickAPlaylistScreen::FIRST_TIP_STATE));
            const auto at = screen->getTipPositionGlobal(PickAPlaylistScreen::FIRST_TIP_STATE);
            ASSERT_TRUE(tip && at);
            tip->setScaleX(screen->getTipScale(PickAPlaylistScreen::FIRST_TIP_STATE));
            tip->setScaleY(tip->scaleX());
            tip->setX(at->x);
            tip->setY(at->y);
            stage->addChild(tip);
            picture(tag + "_firstTip");
            stage->removeChild(tip);
            stage->removeChild(dim);
        }

        for (int i = 0; i < 3; ++i) UserCounterController::instance().incrementCounter("counter_numPvPQuizzesPlayed");
        // From the second device on, the previous pass has already marked the third round
        // complete, which would keep the overlay away.
        forgetOverlaySeen();
        screen = fresh();
        ASSERT_TRUE(screen->overlay());
        runFrames(150);
        picture(tag + "_overlay");
        UserStatusService::setThirdPvpQuizComplete();

        // An earlier device has already shown the Monday banner on this same date, so its mark has
        // to be cleared.
        toasts.tryNew = toasts.newReleases = toasts.enoughCoins = 0;
        onDay(0);
        recommender = std::make_unique<FourthSlotRecoController>();
        screen = fresh();
        ASSERT_TRUE(recommend("900", "freeTrial"));
        runFrames(160);
        EXPECT_NE(bannerName(screen), "none");
        picture(tag + "_banner");

        // Comes last because it changes the player's category; the next device starts by setting
        // it back.
        setEarly(true);
        screen = fresh();
        picture(tag + "_earlyFooter");
        dropAll();
    }
}

}  // namespace
}  // namespace qx::test
