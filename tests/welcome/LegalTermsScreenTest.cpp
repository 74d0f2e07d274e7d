/*
 * Checks how the legal page picks its frame from the user's region, fills in and opens its links,
 * scrolls, and reacts to Back, to a turn of the device and to a wide stage. Most cases go through
 * open(), which puts a plain screen underneath, shows the legal page and runs frames until its
 * links are ready. Taps are click events sent straight to a display object, and their effects are
 * read back from the sounds and device actions that the fixture's fakes record. A test that needs
 * another device locale must set the profile before opening the page.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/Game.h"
#include "core/native/OrientationChangeListener.h"
#include "platform/DeviceProfile.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/TextField.h"
#include "server/User.h"
#include "ui/helpers/MoreHeader.h"
#include "ui/navigation/scroll/ScrollController.h"
#include "welcome/LegalTermsScreen.h"
#include "welcome/WelcomeFixture.h"

namespace qx {
namespace {

using Texts = std::vector<std::string>;

class LegalTermsScreenTest : public test::WelcomeFixture {
protected:
    // Shows the screen over a plain one and lets the page's frame wait end.
    std::shared_ptr<LegalTermsScreen> open() {
        // The Back test expects to return to this very instance, so it is set before the legal
        // page is shown.
        manager->setCurrentScreen(before, false, 0);
        auto screen = std::dynamic_pointer_cast<LegalTermsScreen>(manager->showLegalTermsScreen());
        EXPECT_TRUE(screen);
        // EXPECT is used because ASSERT cannot leave a function that returns a value. A failed
        // cast therefore comes back as null, and callers assert the result themselves.
        if (screen) { EXPECT_TRUE(runFramesUntil([&] { return screen->linksReady(); })); }
        runFrames(60);
        return screen;
    }
    static void tap(const DisplayObjectPtr& target) {
        // A null target ends this helper but not the calling test, which runs on to its own
        // checks.
        ASSERT_TRUE(target);
        target->dispatchEvent(std::make_shared<MouseEvent>(MouseEvent::CLICK));
    }
    static std::string linkText(const LegalTermsScreen& screen, const std::string& link) {
        auto field = screen.legalTerms()->getDescendantAs<TextField>(link + ".textfield");
        // A missing field gives a readable mismatch in the test output instead of a null access.
        return field ? field->text() : "<none>";
    }
    Texts opened() const {
        Texts out;
        for (const std::string& action : fakes.deviceCapabilities->actions)
            if (action.rfind("openURL ", 0) == 0) out.push_back(action.substr(8));
        return out;
    }

    std::shared_ptr<test::AfterWelcomeScreen> before = std::make_shared<test::AfterWelcomeScreen>();
};

TEST_F(LegalTermsScreenTest, EachRegionSeesItsOwnFrameElseTheDefaultOne) {
    const struct {
        const char* region;
        const char* frame;
    } cases[] = {{"en-US", "en-US"},   {"fr-FR", "fr-FR"},   {"en-GB", "en-GB"},   {"de-DE", "default"},
                 {"it-IT", "default"}, {"es-ES", "default"}, {"pt-BR", "default"}, {"ja-JP", "default"},
                 {"sv-SE", "default"}, {"nb-NO", "default"}, {"es-MX", "default"}, {"es-AR", "default"},
                 {"en-AU", "default"}};
    // This checks the mapping alone, without a screen; below, the same mapping is compared with
    // what the opened page really shows.
    for (const auto& c : cases) EXPECT_EQ(LegalTermsScreen::frameNameFor(c.region), c.frame) << c.region;
    // The page carries each of those frames.
    auto screen = open();
    ASSERT_TRUE(screen);
    for (const char* label : {"en-US", "fr-FR", "en-GB", "default"})
        EXPECT_TRUE(screen->legalTerms()->frameOfLabel(label)) << label;
    EXPECT_EQ(screen->targetFrameName(), LegalTermsScreen::frameNameFor(User::getUserCurrentRegion()));
    EXPECT_EQ(screen->legalTerms()->currentFrameLabel(), screen->targetFrameName());
    EXPECT_EQ(screen->getTrackingName(), "legal terms");
}

TEST_F(LegalTermsScreenTest, AFrenchDeviceSeesTheFrenchFrameWithTheLicensingLink) {
    DeviceProfile french = DeviceProfile::named("iphone");
    french.locale = "fr-FR";
    DeviceProfileScope inFrance(french);
    // The region is worked out once per run, so this stops the test if another region was already
    // settled before the French profile came into force.
    ASSERT_EQ(User::getUserCurrentRegion(), "fr-FR");
    auto screen = open();
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->targetFrameName(), "fr-FR");
    EXPECT_EQ(screen->legalTerms()->currentFrameLabel(), "fr-FR");
    // Sounds from opening the screen are dropped, so the comparison below sees just the tap's
    // click.
    sounds.played.clear();
    tap(screen->legalTerms()->getChildByName("legalTermLink"));
    EXPECT_EQ(opened(), Texts{screen->legalTermsLink()});
    EXPECT_EQ(sounds.played, Texts{"SoundButtonClick"});
}

TEST_F(LegalTermsScreenTest, AfterTheFrameWaitThePageShowsItsLinksAndTheVersionLine) {
    // The steps of open() are written out here because the state before the frame wait has to be
    // checked too.
    manager->setCurrentScreen(before, false, 0);
    auto screen = std::dynamic_pointer_cast<LegalTermsScreen>(manager->showLegalTermsScreen());
    ASSERT_TRUE(screen);
    EXPECT_FALSE(screen->linksReady()) << "the texts wait for the page's frame";
    ASSERT_TRUE(runFramesUntil([&] { return screen->linksReady(); }));
    // The expected titles and labels are translation keys, not sentences, so they show which key
    // each field asks for.
    EXPECT_EQ(screen->header()->headerText()->text(), "LEGAL_TERMS_TITLE");
    EXPECT_EQ(linkText(*screen, "privacyLink"), Game::PRIVACY_POLICY_URL());
    EXPECT_EQ(linkText(*screen, "supportLink"), LegalTermsScreen::helpCenterUrl());
    EXPECT_EQ(linkText(*screen, "tosLink"), Game::TOS_URL());
    EXPECT_EQ(screen->legalTerms()->getDescendantAs<TextField>("privacyLabel")->text(), "PRIVACY_LABEL");
    EXPECT_EQ(screen->legalTerms()->getDescendantAs<TextField>("supportLabel")->text(), "SUPPORT_LABEL");
    EXPECT_EQ(screen->legalTerms()->getDescendantAs<TextField>("tosLabel")->text(), "TOS_LABEL");
    EXPECT_EQ(screen->legalTerms()->getDescendantAs<TextField>("versionTexfield")->text(),
              "Version 2.13.05.705 (0991ra74v9)");
    EXPECT_TRUE(LegalTermsScreen::helpCenterUrl().rfind("https://", 0) == 0);
    EXPECT_TRUE(LegalTermsScreen::helpCenterUrl().find("/hc/en-us") != std::string::npos);
}

TEST_F(LegalTermsScreenTest, EachLinkOpensItsAddressInTheBrowserThenClicks) {
    auto screen = open();
    ASSERT_TRUE(screen);
    sounds.played.clear();
    tap(screen->legalTerms()->getChildByName("privacyLink"));
    tap(screen->legalTerms()->getChildByName("supportLink"));
    tap(screen->legalTerms()->getChildByName("tosLink"));
    EXPECT_EQ(opened(), (Texts{Game::PRIVACY_POLICY_URL(), LegalTermsScreen::helpCenterUrl(), Game::TOS_URL()}));
    // The parentheses build a list of three equal entries, one click for each tap.
    EXPECT_EQ(sounds.played, Texts(3, "SoundButtonClick"));
    // The whole link takes the tap; its text does not.
    auto link = std::dynamic_pointer_cast<DisplayObjectContainer>(screen->legalTerms()->getChildByName("tosLink"));
    ASSERT_TRUE(link);
    EXPECT_FALSE(link->mouseChildren());
}

// One device locale per case (the region is worked out once per run): the frame shown.
struct RegionCase {
    const char* deviceLocale;
    const char* frame;
};

class LegalTermsRegionTest : public LegalTermsScreenTest, public ::testing::WithParamInterface<RegionCase> {};

TEST_P(LegalTermsRegionTest, TheDeviceRegionChoosesTheFrame) {
    DeviceProfile device = DeviceProfile::named("iphone");
    device.locale = GetParam().deviceLocale;
    DeviceProfileScope region(device);
    auto screen = open();
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->targetFrameName(), GetParam().frame);
    EXPECT_EQ(screen->legalTerms()->currentFrameLabel(), GetParam().frame);
    // Only the French frame carries the licensing link.
    auto link = screen->legalTerms()->getChildByName("legalTermLink");
    // The link may be absent from the frame or present but hidden; both count as not shown. No
    // French locale is among the cases, so the check needs no exception.
    EXPECT_TRUE(!link || !link->visible());
}

// A European region maps to the British frame, an unlisted one to the American frame, and a
// supported region without a frame of its own sees the default one.
INSTANTIATE_TEST_SUITE_P(Regions, LegalTermsRegionTest,
                         ::testing::Values(RegionCase{"cs-CZ", "en-GB"}, RegionCase{"ko-KR", "en-US"},
                                           RegionCase{"de-DE", "default"}, RegionCase{"en-GB", "en-GB"},
                                           RegionCase{"en-US", "en-US"}),
                         [](const auto& info) { return std::string(info.param.deviceLocale).replace(2, 1, "_"); });

TEST_F(LegalTermsScreenTest, OnlyWebAddressesAreOpened) {
    const struct {
        const char* url;
        bool opens;
    } cases[] = {{"https://a.invalid/x", true},  {"HTTP://a.invalid/", true},     {"javascript:alert(1)", false},
                 {"file:///etc/passwd", false},  {"intent://x#Intent;end", false}, {"", false},
                 {"httpsx://a.invalid", false}};
    for (const auto& c : cases) {
        // Cleared on each pass, so the count below is that of a single address: one when it opens,
        // none when it is refused.
        fakes.deviceCapabilities->actions.clear();
        EXPECT_EQ(LegalTermsScreen::openLink(c.url), c.opens) << c.url;
        EXPECT_EQ(opened().size(), c.opens ? 1u : 0u) << c.url;
    }
}

TEST_F(LegalTermsScreenTest, ThePageScrollsFiftyPixelsPastItsEndAndNotSideways) {
    auto screen = open();
    ASSERT_TRUE(screen && screen->scroll());
    const auto page = screen->scroll()->contentBounds();
    const auto area = screen->scroll()->contentRect();
    ASSERT_TRUE(page && area);
    // On a phone the page is taller than the area below the header.
    ASSERT_GT(page->height, 1136 - screen->scrollContainer()->y());
    // The scroll area is the page plus 50: a page 1400 high would give an area of 1450.
    EXPECT_DOUBLE_EQ(area->height, page->height + 50);
    const auto viewport = screen->scroll()->containerViewport();
    ASSERT_TRUE(viewport);
    // The visible window and the scrolled container both start at the header's lower edge, so the
    // page begins below the header.
    EXPECT_DOUBLE_EQ(viewport->y, screen->header()->y() + screen->header()->height());
    EXPECT_FALSE(screen->scroll()->horizontalScrollingEnabled());
    EXPECT_DOUBLE_EQ(screen->scrollContainer()->y(), screen->header()->y() + screen->header()->height());
}

TEST_F(LegalTermsScreenTest, BackClicksAndReturnsAndTurningTheDeviceAfterwardsRebuildsNothing) {
    auto screen = open();
    ASSERT_TRUE(screen);
    // While shown, a turn builds the header again.
    auto header = screen->header();
    // The local copy still points to the old header, so comparing the pointers shows whether a new
    // one was built.
    OrientationChangeListener::orientationChanged().dispatch();
    EXPECT_NE(screen->header(), header);
    EXPECT_TRUE(screen->scroll());
    sounds.played.clear();
    // The button is taken from the rebuilt header, as the old header's button is no longer the one
    // on the screen.
    tap(screen->header()->backButton());
    EXPECT_EQ(sounds.played, Texts{"SoundButtonClick"});
    runFrames(60);
    EXPECT_EQ(manager->getCurrentScreen(), before);
    header = screen->header();
    // The test still holds the screen after it was left, so a turn could reach it. The header must
    // stay the same object and no scroll controller may come back.
    OrientationChangeListener::orientationChanged().dispatch();
    EXPECT_EQ(screen->header(), header);
    EXPECT_FALSE(screen->scroll());
}

TEST_F(LegalTermsScreenTest, OnATabletTheHeaderSpansTheStageAndThePageIsCentred) {
    DeviceProfileScope tablet("ipad");
    UIUtils::setStageWidth(1000);
    auto screen = open();
    ASSERT_TRUE(screen);
    const auto strip = screen->header()->getChildAt(0)->getBounds(stage.get());
    EXPECT_NEAR(strip.x, 0, 0.5);
    EXPECT_NEAR(strip.width, 1000, 0.5);
    // The button is measured from the edge of the stage, not from the centred page.
    EXPECT_NEAR(screen->header()->backButton()->getBounds(stage.get()).x, 10, 0.5);
    // A page 640 wide on this stage would start at (1000 - 640) / 2 = 180.
    EXPECT_NEAR(screen->scrollContainer()->x(), (1000 - screen->legalTerms()->width()) / 2, 0.5);
}

}  // namespace
}  // namespace qx
