/*
 * Checks the notice that offers a trial of 24 hours and a download: how the hours left are
 * counted, when the first try is stored, what is locked once the time is over, how the try label
 * is fitted and where the content stands. Most tests go through showNotice(), which remembers the
 * current screen and then has the manager show the notice over it. The server time is set by hand
 * and the storage is a fake, so a test fixes the age of the trial before the notice reads it.
 * Parameterised classes repeat the placement and the download on several devices.
 */
#include <gtest/gtest.h>

#include <optional>

#include "app/config/BuildSettings.h"
#include "core/native/DeviceUtil.h"
#include "core/native/MobileDeviceUtil.h"
#include "core/util/TimeUtil.h"
#include "interstitials/screens/InterstitialScreensFixture.h"
#include "interstitials/screens/Qx1Interstitial.h"
#include "platform/clips/ClipLibrary.h"
#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"
#include "ui/FontManager.h"
#include "platform/display/Stage.h"
#include "ui/UIUtils.h"

namespace qx::test {
namespace {

constexpr double NOW = 1700000000;
constexpr std::int64_t HOUR = 3600;

// Elapsed time counts in whole hours and the result stays between 0 and 24. After 90 minutes one
// full hour is gone, so 23 are left; after 23 hours 59 minutes there is still 1, and at exactly 24
// hours there are 0. A stamp two hours ahead would give 26 and is held at 24.
TEST(Qx1InterstitialHours, TheTrialRunsTwentyFourHoursFromTheFirstTry) {
    struct Case {
        std::optional<std::int64_t> triedAgo;  // seconds; none: never tried; below 0: stamped ahead of the clock
        int hours;
    };
    const Case cases[] = {{std::nullopt, 24}, {0, 24},          {90 * 60, 23},          {HOUR, 23}, {23 * HOUR + 59 * 60, 1},
                          {24 * HOUR, 0},     {24 * HOUR + 1, 0}, {400 * HOUR, 0},     {-2 * HOUR, 24}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.triedAgo.value_or(-1));
        // A stamp of -1 stands for "never tried". Otherwise the age is taken off the clock: 90
        // minutes ago is 1700000000 - 5400 = 1699994600.
        const std::int64_t stamp = c.triedAgo ? static_cast<std::int64_t>(NOW) - *c.triedAgo : -1;
        EXPECT_EQ(Qx1Interstitial::hoursLeft(stamp, NOW), c.hours);
    }
}

class Qx1InterstitialTest : public InterstitialScreensFixture {
protected:
    // The clock is pinned before any notice is shown, because the hours on the try button are
    // worked out from the server time.
    explicit Qx1InterstitialTest(const std::string& device = "iphone") : InterstitialScreensFixture(device) {
        TimeUtil::setServerTime(NOW);
    }
    std::shared_ptr<Qx1Interstitial> showNotice() {
        // As the arrival events show it: the screen it replaces stays in the history.
        previous = manager->getCurrentScreen();
        // The result is null if the manager shows some other class, so callers assert it before
        // use.
        auto notice = std::dynamic_pointer_cast<Qx1Interstitial>(
            manager->showQX1Interstitial(Value::object({{"id", "qx1ToQx2"}, {"displayClass", "Qx1Interstitial"}})));
        runFrames(30);
        return notice;
    }
    // Writes the record under the key and in the shape the notice itself stores. Call it before
    // showNotice() so that the notice finds it.
    void storeTry(double at) { fakes.storage->storeObject(Qx1Interstitial::STORAGE_KEY, Value::object({{"timestamp", at}})); }
    std::shared_ptr<MovieClip> tryButton(const Qx1Interstitial& notice) {
        return notice.content()->getDescendantAs<MovieClip>("tryButton");
    }
    DisplayObjectPtr previous;
};

TEST_F(Qx1InterstitialTest, TheFirstTryIsStoredOnceAndGoesBack) {
    auto notice = showNotice();
    ASSERT_TRUE(notice && notice->content());
    EXPECT_EQ(notice->content()->getDescendantAs<TextField>("tryButton.label.text")->text(), text("TRY_QX2_PREVIEW", Value::object({{"h", 24}})));
    EXPECT_EQ(notice->content()->getDescendantAs<TextField>("text")->text(), text("QX1_DISCONTINUED"));
    EXPECT_EQ(notice->content()->getDescendantAs<TextField>("downloadButton.text")->text(), text("DOWNLOAD_QUAVIX2"));
    EXPECT_EQ(stage->color(), InterstitialScreen::STAGE_COLOR);

    // The clock moves on between showing and tapping, so the stamp checked below must be the
    // moment of the tap and not that of the display.
    TimeUtil::setServerTime(NOW + 30);
    tap(tryButton(*notice));
    runFrames(30);
    EXPECT_EQ(manager->getCurrentScreen(), previous) << "back to the screen it replaced";
    EXPECT_EQ(fakes.storage->loadObject(Qx1Interstitial::STORAGE_KEY).get("timestamp").toNumber(), NOW + 30);
    EXPECT_EQ(notice->numChildren(), 0) << "leaving drops its children";

    // A later notice counts from the first try and does not move it.
    TimeUtil::setServerTime(NOW + 90 * 60);
    // The first try is 5400 - 30 = 5370 seconds old here, which is one full hour, so the label
    // says 23.
    auto again = showNotice();
    EXPECT_EQ(again->content()->getDescendantAs<TextField>("tryButton.label.text")->text(), text("TRY_QX2_PREVIEW", Value::object({{"h", 23}})));
    TimeUtil::setServerTime(NOW + 2 * HOUR);
    // This second tap comes almost two hours after the first; the stamp must still read NOW + 30,
    // or each tap would prolong the trial.
    tap(tryButton(*again));
    runFrames(30);
    EXPECT_EQ(fakes.storage->loadObject(Qx1Interstitial::STORAGE_KEY).get("timestamp").toNumber(), NOW + 30);
    EXPECT_EQ(calls, (Strings{"InterstitialManager.onDisplayed:qx1ToQx2", "InterstitialManager.onDisplayed:qx1ToQx2"}))
        << "displays recorded; the game flow is not told";
}

TEST_F(Qx1InterstitialTest, OnceTheTrialIsOverNothingLeavesTheNotice) {
    // Exactly 24 hours is the edge: the trial already counts as over, with 0 hours on a button
    // that is dimmed and takes no clicks.
    storeTry(NOW - 24 * HOUR);
    auto notice = showNotice();
    ASSERT_TRUE(notice);
    auto button = tryButton(*notice);
    EXPECT_EQ(notice->content()->getDescendantAs<TextField>("tryButton.label.text")->text(), text("TRY_QX2_PREVIEW", Value::object({{"h", 0}})));
    EXPECT_DOUBLE_EQ(button->alpha(), 0.5);
    EXPECT_FALSE(button->mouseEnabled());
    EXPECT_FALSE(notice->getChildByName("closeButton")) << "no close button";

    // With the try button off and no close button, the back key would be the last way out, so it
    // has to be ignored too.
    pressBackKey();
    runFrames(30);
    EXPECT_EQ(manager->getCurrentScreen(), notice) << "the back key is off";
    EXPECT_EQ(calls, Strings{"InterstitialManager.onDisplayed:qx1ToQx2"}) << "the game flow is not told";
}

// The try label goes on two lines only where one line would draw it well below the download
// label and two lines, in a box grown by the second line, draw it larger.
TEST_F(Qx1InterstitialTest, TheTryLabelTakesTwoLinesOnlyWhereTheyDrawItLarger) {
    const struct {
        const char* label;
        const char* download;
        bool twoLines;
    } cases[] = {
        {"Keep playing (24 h left)", "Download Quavix 2", false},
        {"Terus bermain (sisa 24 jam)", "Unduh Quavix 2", true},
        {"Continua a giocare (24 h rimaste)", "Scarica Quavix 2", true},
        {"Continuer \u00e0 jouer (encore 24 h)", "T\u00e9l\u00e9charger Quavix 2", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // A fresh clip for each case, because fitting changes the font sizes of the labels and
        // would carry over into the next one.
        const auto clip = ClipLibrary::instance().create("InterstitialQX1");
        ASSERT_TRUE(clip);
        const auto label = clip->getDescendantAs<TextField>(Qx1Interstitial::TRY_LABEL_PATH);
        const auto download = clip->getDescendantAs<TextField>("downloadButton.text");
        ASSERT_TRUE(label && download);
        // The designed size has to be read before any text is fitted; it is the measure for the 60
        // percent floor below.
        const double full = label->getTextFormat(0).size.value_or(0);
        FontManager::setFormatedText(download, c.download);
        // The download label gets its final size first, since fitTryLabel() weighs the try label
        // against it.
        UIUtils::autosize(download);
        FontManager::setFormatedText(label, c.label);
        // The height is noted before the fit, so that the text can be held against the old box
        // plus the growth the fit returns.
        const double box = label->height();
        const double grown = Qx1Interstitial::fitTryLabel(label, download);
        EXPECT_EQ(label->numLines(), c.twoLines ? 2 : 1) << label->text();
        EXPECT_LE(label->textWidth(), label->width());
        EXPECT_GE(label->getTextFormat(0).size.value_or(0), 0.6 * full) << "readable";
        // Two lines take a taller box, where they keep the download label's size.
        EXPECT_EQ(grown > 0, c.twoLines);
        // The remaining checks concern the second line and the taller box, which a label on one
        // line does not have.
        if (!c.twoLines) continue;
        EXPECT_GE(label->getTextFormat(0).size.value_or(0), download->getTextFormat(0).size.value_or(0));
        EXPECT_LE(label->textHeight(), box + grown);
        // The button grows by the second line: the two keep the room that one has in its face.
        const auto second = label->getLineMetrics(1);
        ASSERT_TRUE(second);
        EXPECT_GE(grown, second->height);
    }
}

// On a tablet the content stands in the middle of the room below the top offset; on a phone at
// its top.
class Qx1InterstitialPlaceTest : public Qx1InterstitialTest, public ::testing::WithParamInterface<const char*> {
protected:
    // GetParam() is static, so it can be called here while the base classes are still being built.
    Qx1InterstitialPlaceTest() : Qx1InterstitialTest(GetParam()) {}
};

TEST_P(Qx1InterstitialPlaceTest, TheContentStandsBelowTheTopOffsetInTheMiddleOnATablet) {
    auto notice = showNotice();
    ASSERT_TRUE(notice && notice->content());
    const Rectangle box = notice->content()->getBounds(stage.get());
    const double top = MobileDeviceUtil::getPossibleTopOffset();
    // With a top offset of 20 and a stage 1000 high, a box from 120 to 900 is centred: 100 above
    // and 100 below. On a phone the box starts at the offset plus the content's own top edge,
    // scaled to the stage.
    if (DeviceUtil::isTablet())
        EXPECT_NEAR(box.top() - top, UIUtils::stageHeight() - box.bottom(), 1) << "as much room above as below";
    else
        EXPECT_NEAR(box.top(), top + notice->content()->getBounds(notice->content().get()).top() * UIUtils::scaleRatio, 1e-6);
    EXPECT_GE(box.top(), top);
    EXPECT_LE(box.bottom(), UIUtils::stageHeight());
}

INSTANTIATE_TEST_SUITE_P(Devices, Qx1InterstitialPlaceTest, ::testing::Values("iphone", "iphone-notch", "ipad"));

// "download" by platform: the product sheet on iOS, the store's address on Android, else nothing.
class Qx1InterstitialDownloadTest : public Qx1InterstitialTest, public ::testing::WithParamInterface<std::pair<const char*, const char*>> {
protected:
    Qx1InterstitialDownloadTest() : Qx1InterstitialTest(GetParam().first) {}
};

TEST_P(Qx1InterstitialDownloadTest, DownloadOpensTheSecondEditionsStorePageOfThePlatform) {
    auto notice = showNotice();
    ASSERT_TRUE(notice);
    tap(notice->content()->getChildByName("downloadButton"));
    runFrames(5);
    // The second half of the pair is the one action expected of the device; the desktop has none,
    // so there the list must stay empty.
    const std::string expected = GetParam().second;
    if (expected.empty())
        EXPECT_TRUE(fakes.deviceCapabilities->actions.empty());
    else
        EXPECT_EQ(fakes.deviceCapabilities->actions, Strings{expected});
    EXPECT_EQ(manager->getCurrentScreen(), notice) << "the notice stays";
}

// The parameter pairs keep bare pointers into this string and the next, so both are constants that
// live until the program ends and not temporaries.
const std::string IOS_SHEET = "appStore " + std::string(BuildSettings::QUAVIX2_APPLE_ID);
const std::string ANDROID_PAGE =
    "openURL " + std::string(BuildSettings::GOOGLE_PLAY_STORE_URL_PREFIX) + std::string(BuildSettings::QUAVIX2_GOOGLE_ID);

INSTANTIATE_TEST_SUITE_P(Platforms, Qx1InterstitialDownloadTest,
                         ::testing::Values(std::make_pair("iphone", IOS_SHEET.c_str()), std::make_pair("android", ANDROID_PAGE.c_str()),
                                           std::make_pair("desktop", "")));

}  // namespace
}  // namespace qx::test
