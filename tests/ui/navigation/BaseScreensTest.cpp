/*
 * Exercises the two base screens on a simulated stage: when their header and content are built,
 * how the back button and back key behave, and where the title and safe-area strip sit. The main
 * contrast is in lifetime: a basic screen keeps its header when it is shown again, whereas a
 * generic one builds header and content anew at each arrival. Screens do their building when added
 * to the stage, so tests add them first and inspect them afterwards. Title fitting comes later
 * still, which is why some tests advance the loop before measuring. Back actions are observed as
 * calls recorded by the fake screen manager and game host.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "core/native/MobileDeviceUtil.h"
#include "platform/DeviceProfile.h"
#include "platform/display/KeyboardEvent.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Shape.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "platform/text/TextEngine.h"
#include "support/CoreFixture.h"
#include "support/FakeGameHost.h"
#include "support/FakeNativeServices.h"
#include "support/FakeScreenManager.h"
#include "support/FakeSettingsController.h"
#include "support/FakeSoundManager.h"
#include "support/TextLayoutCheck.h"
#include "ui/NativeApplicationBackButtonUtil.h"
#include "ui/UIUtils.h"
#include "ui/helpers/MoreHeader.h"
#include "ui/navigation/BasicScreen.h"
#include "ui/navigation/GenericScreen.h"
#include "ui/navigation/TranslationManager.h"

namespace qx {

// A generic screen with a title and a content clip, counting its builds and tearing down on
// removal as its kind does.
class SettingsLikeScreen : public GenericScreen {
public:
    // The title has to be in place before the screen reaches the stage, because the base class
    // checks it on arrival; an empty one stops the build.
    explicit SettingsLikeScreen(std::string title = "SETTINGS") { _headerText = std::move(title); }
    int setups = 0;
    MovieClipPtr content() const { return _screen; }
    std::shared_ptr<MoreHeader> header() const { return _header; }

protected:
    // Fills in the content alone; adding it to the screen and creating the header are left to the
    // base class.
    void setup() override {
        ++setups;
        _screen = std::make_shared<MovieClip>();
    }
    // Both parts leave their parent here. Otherwise the next arrival would put a fresh pair beside
    // the old one, and the rebuild test expects exactly two children.
    void onRemovedFromStage(Event&) override {
        UIUtils::removeFromParent(_screen);
        UIUtils::removeFromParent(_header);
    }
};

// A generic screen that forgets to build its content.
class NoSetupScreen : public GenericScreen {
public:
    NoSetupScreen() { _headerText = "TITLE"; }
};

// A basic screen whose header can be rebuilt from outside.
class RebuildingScreen : public BasicScreen {
public:
    using BasicScreen::BasicScreen;
    // Opens the inherited createHeader() to the tests, so that a second header can be requested
    // while the first is still shown.
    void rebuildHeader() { createHeader(); }
};

namespace {

class BaseScreensTest : public test::CoreFixture {
protected:
    // The profile is the first member, so the device is in force before the stage and the fakes
    // are created and before this body reads the current profile.
    explicit BaseScreensTest(const std::string& device = "android") : profile(device) {
        const DeviceProfile& p = DeviceProfile::current();
        stage->setSize(p.screenWidth, p.screenHeight);
        UIUtils::setStage(stage);
        UIUtils::setStageWidth(p.screenWidth);
        UIUtils::setStageHeight(p.screenHeight);
        // Depends on the stage size set just above; the header's scale in the tests comes from the
        // ratios computed here.
        UIUtils::computeScaleRatios();
        UIUtils::setSoundManager(&sounds);
        UIUtils::setSettingsController(&settings);
        IScreenManager::install(&screens);
        IGameHost::install(&host);
        // The back key is switched on only for a profile whose manufacturer contains "Android";
        // the tests that press it run on the default "android" profile.
        NativeApplicationBackButtonUtil::initBackButtonForAndroid(DeviceProfile::current().manufacturer.find("Android") !=
                                                                  std::string::npos);
        TranslationManager::instance().init();
    }
    // The body runs before the members are destroyed, so the global pointer is gone before the
    // fake sound manager is.
    ~BaseScreensTest() override { UIUtils::setSoundManager(nullptr); }

    // The event goes straight to the target with no hit test, so a click also works on a button
    // that is no longer on the stage.
    void click(const DisplayObjectPtr& target) { target->dispatchEvent(std::make_shared<MouseEvent>(MouseEvent::CLICK)); }
    void backKey() {
        // Calls the key handler directly instead of sending the event through the stage.
        NativeApplicationBackButtonUtil::onKeyDown(std::make_shared<KeyboardEvent>(KeyboardEvent::KEY_DOWN, 16777238));
    }
    int backs() const {
        int n = 0;
        for (const auto& c : screens.calls) n += c == "showPreviousScreen";
        return n;
    }
    // Looks at direct children only and recognises a header by its type, so a leftover one is
    // counted even if the screen no longer points to it.
    int headersOf(const DisplayObjectContainer& screen) const {
        int n = 0;
        for (int i = 0; i < screen.numChildren(); ++i) n += std::dynamic_pointer_cast<MoreHeader>(screen.getChildAt(i)) != nullptr;
        return n;
    }

    DeviceProfileScope profile;
    std::shared_ptr<Stage> stage = std::make_shared<Stage>();
    test::FakeSoundManager sounds;
    test::FakeScreenManager screens;
    test::FakeGameHost host;
    test::FakeSettingsController settings;
    test::FakeNativeServices services;
    // Built from services, so it must stay declared after it. Holding the pointer keeps the
    // registry alive for the whole test.
    NativeServiceRegistryPtr registry = services.registry();
};

TEST_F(BaseScreensTest, BasicScreenTitleIsTheUpperCasedTranslationOfItsName) {
    auto screen = std::make_shared<BasicScreen>("NEW_PLAYLISTS");
    EXPECT_EQ(screen->getTrackingName(), "NEW_PLAYLISTS");
    // Nothing is built in the constructor; the header appears when the screen is added to the
    // stage.
    EXPECT_EQ(screen->header(), nullptr);
    stage->addChild(screen);
    ASSERT_TRUE(screen->header());
    EXPECT_EQ(screen->header()->headerText()->text(), "NEW PLAYLISTS");
    EXPECT_EQ(screen->header()->scaleX(), UIUtils::widthScaleRatio);
    EXPECT_TRUE(screen->header()->cacheAsBitmap());

    // The second argument supplies the title's key, and the first then serves as the tracking name
    // alone. The placeholder {NB} is left as it is, since nobody fills in a number.
    auto titled = std::make_shared<BasicScreen>("settingsScreen", std::string("NB_DAYS"));
    stage->addChild(titled);
    EXPECT_EQ(titled->header()->headerText()->text(), "{NB} DAYS");
    EXPECT_EQ(titled->getTrackingName(), "settingsScreen");
}

TEST_F(BaseScreensTest, BasicScreenGoesBackByButtonAndKeyOnce) {
    auto screen = std::make_shared<BasicScreen>("NEW_PLAYLISTS");
    stage->addChild(screen);
    click(screen->header()->backButton());
    EXPECT_EQ(backs(), 1);
    // One click on the button gives one sound here, while the generic screen's button gives two.
    EXPECT_EQ(sounds.played, std::vector<std::string>{ISoundManager::SOUND_BUTTON_CLICK});
    backKey();
    EXPECT_EQ(backs(), 2);
    EXPECT_EQ(sounds.played.size(), 2u);
}

TEST_F(BaseScreensTest, RebuiltHeaderLeavesOneAndTheOldButtonDead) {
    auto screen = std::make_shared<RebuildingScreen>("NEW_PLAYLISTS");
    stage->addChild(screen);
    // Keeps the replaced header alive, so that its button can still be clicked after the rebuild.
    auto old = screen->header();
    screen->rebuildHeader();
    EXPECT_NE(screen->header(), old);
    EXPECT_EQ(headersOf(*screen), 1);
    // The old button must have lost its listener. If it still had one, a single rebuild would
    // leave two buttons able to go back.
    click(old->backButton());
    EXPECT_EQ(backs(), 0);
    click(screen->header()->backButton());
    EXPECT_EQ(backs(), 1);

    screen->destroy();
    EXPECT_EQ(headersOf(*screen), 0);
    EXPECT_EQ(screen->header(), nullptr);
}

TEST_F(BaseScreensTest, BasicScreenShownAgainLeavesTheBackKeyToTheDefault) {
    auto screen = std::make_shared<BasicScreen>("NEW_PLAYLISTS");
    stage->addChild(screen);
    auto header = screen->header();
    // Kept in the history: the manager clears the back action at the change.
    stage->removeChild(screen.get());
    // Done by hand because the fake manager does not do it. Without this step the callback from
    // the first arrival would still be registered and the checks below would prove nothing.
    NativeApplicationBackButtonUtil::unregisterBackCallback();
    stage->addChild(screen);
    EXPECT_EQ(screen->header(), header);
    // The second arrival neither builds a header nor registers a back action, so the key falls
    // through to the default, which asks the host for the main screen.
    EXPECT_FALSE(NativeApplicationBackButtonUtil::hasBackCallback());
    backKey();
    EXPECT_EQ(backs(), 0);
    EXPECT_EQ(host.calls, std::vector<std::string>{"mainScreen"});
    // The button's listener belongs to the kept header and not to the back-key registration, so it
    // still works.
    click(screen->header()->backButton());
    EXPECT_EQ(backs(), 1);
}

TEST_F(BaseScreensTest, GenericScreenRebuildsAtEveryArrival) {
    auto screen = std::make_shared<SettingsLikeScreen>();
    // No name was passed in, so the tracking name is that of the class itself.
    EXPECT_EQ(screen->getTrackingName(), "SettingsLikeScreen");
    stage->addChild(screen);
    auto firstHeader = screen->header();
    auto firstContent = screen->content();
    EXPECT_EQ(firstHeader->headerText()->text(), "SETTINGS");
    // The content lies at the bottom and the header above it, so content that scrolls or overflows
    // upwards passes under the header.
    EXPECT_EQ(screen->getChildIndex(firstContent), 0);
    EXPECT_EQ(screen->getChildIndex(firstHeader), 1);

    stage->removeChild(screen.get());
    stage->addChild(screen);
    EXPECT_EQ(screen->setups, 2);
    EXPECT_NE(screen->header(), firstHeader);
    EXPECT_NE(screen->content(), firstContent);
    // Still two children after the second arrival: the first pair was taken off on removal, and a
    // new header and content took its place.
    EXPECT_EQ(screen->numChildren(), 2);

    // The button plays the click twice (listener and back), the key once.
    click(screen->header()->backButton());
    EXPECT_EQ(backs(), 1);
    EXPECT_EQ(sounds.played.size(), 2u);
    backKey();
    EXPECT_EQ(backs(), 2);
    EXPECT_EQ(sounds.played.size(), 3u);
}

TEST_F(BaseScreensTest, GenericScreenProgrammingErrorsAreLoggedAndStopTheBuild) {
    // The title is checked first, so setup() is not even called for this screen.
    auto untitled = std::make_shared<SettingsLikeScreen>("");
    stage->addChild(untitled);
    EXPECT_EQ(untitled->setups, 0);
    EXPECT_EQ(untitled->numChildren(), 0);

    // This one passes the title check and fails at the content. It must not be left with a lone
    // header either, hence no children at all.
    auto lazy = std::make_shared<NoSetupScreen>();
    stage->addChild(lazy);
    EXPECT_EQ(lazy->numChildren(), 0);

    // One entry for each screen, in the order they were added; both share an error id and differ
    // in the message.
    ASSERT_EQ(clientLogs.entries.size(), 2u);
    EXPECT_EQ(clientLogs.entries[0].errorId, 40000);
    EXPECT_EQ(clientLogs.entries[0].message, "Please provide the translation for the header!");
    EXPECT_EQ(clientLogs.entries[1].errorId, 40000);
    EXPECT_EQ(clientLogs.entries[1].message, "Please implement the setup method!");
}

class NotchedBaseScreensTest : public BaseScreensTest {
protected:
    // Repeats the whole fixture on a screen with a top inset, where the strip and the header's
    // offset come into play.
    NotchedBaseScreensTest() : BaseScreensTest("iphone-notch") {}
};

TEST_F(NotchedBaseScreensTest, SafeAreaStripSitsAboveTheHeader) {
    const double inset = MobileDeviceUtil::getPossibleTopOffset();
    // Guards the rest of the test: with an inset of 0 there would be no strip to find.
    ASSERT_GT(inset, 0);
    auto basic = std::make_shared<BasicScreen>("NEW_PLAYLISTS");
    stage->addChild(basic);
    // In a basic screen the strip is the first child and therefore lies below everything else.
    auto strip = std::dynamic_pointer_cast<Shape>(basic->getChildAt(0));
    ASSERT_TRUE(strip);
    EXPECT_EQ(strip->height(), inset);
    EXPECT_EQ(strip->width(), UIUtils::stageWidth());
    // The header starts where the strip ends, so the two meet without a gap or an overlap.
    EXPECT_EQ(basic->header()->y(), inset);

    auto generic = std::make_shared<SettingsLikeScreen>();
    stage->addChild(generic);
    // The generic screen adds its strip last, so here it is the topmost child.
    EXPECT_TRUE(std::dynamic_pointer_cast<Shape>(generic->getChildAt(generic->numChildren() - 1)));
    stage->removeChild(generic.get());
    stage->addChild(generic);
    // Strip, content and header. Removal takes off only the content and the header, so the strip
    // from the first arrival stays, and a second one would make four.
    EXPECT_EQ(generic->numChildren(), 3);
}

TEST_F(BaseScreensTest, ALongTitleTakesTheRoomRightOfTheBackArrowAndAShortOneStaysCentred) {
    auto shortTitle = std::make_shared<SettingsLikeScreen>("PRIVACY");
    auto longTitle = std::make_shared<SettingsLikeScreen>("KONFIDENTIALITAETSEINSTELLUNGEN");
    stage->addChild(shortTitle);
    stage->addChild(longTitle);
    // The header fits its title on its first frame on the stage, once the screen has set it.
    loop().advance(100);
    for (const auto& screen : {shortTitle, longTitle}) {
        const std::shared_ptr<MoreHeader> header = screen->header();
        const auto title = header->headerText();
        // Measured in the header's own coordinates, so the limits below are in art units whatever
        // the device's scale.
        const Rectangle strip = header->getChildAt(0)->getBounds(header.get());
        const Rectangle back = header->backButton()->getBounds(header.get());
        SCOPED_TRACE(title->text());
        // Clear of the back arrow as in the art, short of the strip's right edge, its line whole.
        EXPECT_GE(title->x(), back.x + 66 - 0.5);
        EXPECT_LE(title->x() + title->width(), strip.right() - MoreHeader::TITLE_EDGE_GAP + 0.5);
        // A text field keeps a gutter of 2 on each side, so the text has 4 less than the box's
        // width.
        EXPECT_LE(title->textWidth(), title->width() - 4);
        EXPECT_EQ(title->numLines(), 1);
    }
    const auto centred = shortTitle->header()->headerText();
    // The middle of a strip 640 units wide.
    EXPECT_NEAR(centred->x() + centred->width() / 2, 320, 0.5);
    // The short title keeps its default size: nothing had to be shrunk to make it fit.
    EXPECT_EQ(centred->getTextFormat().size, centred->defaultTextFormat().size);
    // The long one, shrunk all the same, in a box wider than the art's centred one.
    const auto wide = longTitle->header()->headerText();
    EXPECT_LT(*wide->getTextFormat().size, *wide->defaultTextFormat().size);
    // The art's centred box is 488 wide; anything beyond the rounding margin shows that the header
    // really widened it.
    EXPECT_GT(wide->width(), 488 + 0.5);
}

TEST_F(BaseScreensTest, ALongTitleFittedInTheCentredBoxIsAFaultOfTheLayoutCheckUntilTheHeaderWidensIt) {
    auto screen = std::make_shared<BasicScreen>("КОНФИДЕНЦИАЛЬНОСТЬ");
    stage->addChild(screen);
    const auto shrunkInHeader = [&] {
        int found = 0;
        // Counts just the faults that begin with this prefix and name the header's text, so other
        // findings on the stage do not disturb the number.
        for (const std::string& fault : test::textLayoutFaults(*stage))
            found += fault.rfind("shrunk in its header: ", 0) == 0 && fault.find(".headerText)") != std::string::npos;
        return found;
    };
    // As the screen fits it, in the art's centred box.
    EXPECT_EQ(shrunkInHeader(), 1);
    // The header refits its title on its first frame. Before this advance one fault is expected,
    // and afterwards none.
    loop().advance(100);
    EXPECT_EQ(shrunkInHeader(), 0);
}

class TabletBaseScreensTest : public BaseScreensTest {
protected:
    // The wide stage stretches the strip beyond its art, which is what the title and button
    // positions below depend on.
    TabletBaseScreensTest() : BaseScreensTest("ipad") {}
};

TEST_F(TabletBaseScreensTest, HeaderSpansTheStageWithCentredTitleAndButtonAtTheLeft) {
    auto basic = std::make_shared<BasicScreen>("NEW_PLAYLISTS");
    auto generic = std::make_shared<SettingsLikeScreen>();
    stage->addChild(basic);
    stage->addChild(generic);
    const double width = UIUtils::stageWidth();
    // Both kinds of screen must agree on the strip and the title; their button margins differ and
    // are checked after the loop.
    for (const std::shared_ptr<MoreHeader>& header : {basic->header(), generic->header()}) {
        auto background = header->getChildAt(0);
        const Rectangle strip = background->getBounds(stage.get());
        EXPECT_NEAR(strip.x, 0, 0.5);
        EXPECT_NEAR(strip.width, width, 0.5);
        const Rectangle title = header->headerText()->getBounds(stage.get());
        EXPECT_NEAR(title.x + title.width / 2, width / 2, 0.5);
        // The title takes the room of the stretched strip, the art's margin from its left edge,
        // or where the back arrow's ink leaves half the title's size after it, whichever is more.
        const auto button = std::dynamic_pointer_cast<DisplayObjectContainer>(header->backButton());
        // Stops here if the button is no container or has no "arrow" child, as the next line reads
        // that child's bounds.
        ASSERT_TRUE(button && button->getChildByName("arrow"));
        const double arrowRight = button->getChildByName("arrow")->getBounds(stage.get()).right();
        // The gutter is subtracted because the letters start that far inside the text field, so
        // its box may begin a little closer to the arrow than the letters do. The sum in brackets
        // is in art units and is scaled to match the arrow's stage coordinates.
        const double clear = arrowRight + (MoreHeader::TITLE_BACK_SHARE * 38 - TextEngine::GUTTER) * UIUtils::widthScaleRatio;
        // The larger of the two limits wins: the 76-unit margin while the arrow ends early enough,
        // otherwise the distance kept from the arrow.
        EXPECT_NEAR(title.x, std::max(76 * UIUtils::widthScaleRatio, clear), 0.5);
    }
    // The basic screen's button touches the stage's left edge, with no margin at all.
    EXPECT_NEAR(basic->header()->backButton()->getBounds(stage.get()).x, 0, 0.5);
    // The generic header's button keeps the clip's own margin from the edge.
    EXPECT_NEAR(generic->header()->backButton()->getBounds(stage.get()).x, 10 * UIUtils::widthScaleRatio, 0.5);
}

}  // namespace
}  // namespace qx
