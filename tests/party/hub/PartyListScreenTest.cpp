/*
 * Puts a PartyListScreen on the fixture's stage, answers its party request with made-up replies
 * and checks what it then shows: rows, bars, bells, league backgrounds, the filter tip, the pack
 * banner and transition lengths. User flags, displayed types and the level decide the layout, so
 * tests mostly set them first, then call show() and move the clock with loop().advance(). Later
 * data goes in through setData() or the service's signal. Texts come back as translation keys with
 * their values, so an expected string names the key that was chosen, not a wording.
 */
#include "party/hub/PartyListScreen.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "core/native/OrientationChangeListener.h"
#include "core/sdk/Vono.h"
#include "party/hub/PartyDetailsScreen.h"
#include "party/logic/PartyManagerFixture.h"
#include "platform/DeviceProfile.h"
#include "support/FakeCurrencyManager.h"
#include "party/logic/PartyService.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/TextField.h"
#include "server/User.h"
#include "server/UserFlagsController.h"
#include "ui/ITranslationManager.h"

namespace qx {
namespace {

// Texts as "KEY" or "KEY{name=value,...}".
class PartyListScreenKeyTranslations : public ITranslationManager {
public:
    std::string getText(const std::string& key, const Value& values) override { return keys.getText(key, values); }
    // The four flags are ignored, so the field holds exactly what getText() returns for the key
    // and values.
    void setText(const std::shared_ptr<TextField>& field, const std::string& key, const Value& values, bool, bool, bool,
                 bool) override {
        if (field) field->setText(getText(key, values));
    }
    // Both locales are fixed, so no expected text can vary with the machine the tests run on.
    std::string getCurrentLocale() override { return "en"; }
    std::string getCurrentHalvexLocale() override { return "en-US"; }
    test::KeyTextProvider keys;
};

class PartyListScreenTest : public test::PartyManagerFixture {
protected:
    // UIUtils and FontManager each keep their own translator, so both are pointed at the keyed
    // one. The member is already constructed when this body runs, so its address can be handed
    // out.
    PartyListScreenTest() {
        UIUtils::setTranslationManager(&keyed);
        FontManager::setTranslationManager(&keyed);
    }
    // The screen goes first, while the keyed translator still exists. Both globals then return to
    // the base fixture's translator, because the keyed one dies with this object and would leave
    // them dangling.
    ~PartyListScreenTest() override {
        if (screen) screen->destroy();
        UIUtils::setTranslationManager(&translations);
        FontManager::setTranslationManager(&translations);
    }

    // The list on the stage, its first refresh answered with the parties (a later one is
    // served from the service's cache).
    void show(std::initializer_list<std::pair<std::string, Value>> parties, bool firstRequest = true) {
        // Walks the screen through its arrival with no animated transition: prepared while off the
        // stage, added, then told that the transition is complete. Tests that need extra fields in
        // the reply build the screen themselves instead.
        screen = std::make_shared<PartyListScreen>();
        screen->prepareForTransitionIn();
        stage->addChild(screen);
        screen->prepareForTransitionAsComplete();
        // A failed assertion here returns from show() only. The calling test goes on with a screen
        // whose rows were never filled.
        if (firstRequest) { ASSERT_TRUE(respond("api/v3/party/current", partiesReply(parties))); }
        loop().flush();
    }
    void setFlag(const char* flag) { proxy().currentUser()->setFlag(flag, Value(true)); }
    // Replaces the displayed types with this one and hands the notify list back unchanged. The
    // parties made by party() count as rock unless a badgeId says otherwise, so "rock" keeps them
    // in the list and "pop" filters them out.
    void displayOnly(const std::string& type) {
        auto user = proxy().currentUser();
        user->updatePartyTypesToNotifyAndDisplay(user->partyTypesToNotify(), {type}, true);
    }
    // A child of the art by name, in the content or the scrolling list.
    DisplayObjectPtr part(const std::string& path) const {
        // The scrolling list is searched first, so a path that exists in both places gives the
        // list's object.
        if (auto object = screen->scrollContainer()->getDescendant(path)) return object;
        return screen->content()->getDescendant(path);
    }
    std::string barText(const char* bar) const {
        auto field = std::dynamic_pointer_cast<TextField>(part(std::string(bar) + ".liveText"));
        return field ? field->text() : "<none>";
    }
    // Looks at the bar's own flag only, so a hidden parent would not make this false. A missing
    // bar counts as not shown.
    bool barShown(const char* bar) const {
        auto object = part(bar);
        return object && object->visible();
    }
    // The screen may still hold a note that was taken off the display, so a note without a parent
    // counts as none.
    static std::string noteText(const MovieClipPtr& note) {
        if (!note || !note->parent()) return "<none>";
        return note->getDescendantAs<TextField>("textfield")->text();
    }
    // Returns party ids, live rows before upcoming ones. Rows with no party at the moment are left
    // out, so an empty result does not prove that there are no row objects.
    std::vector<std::string> rowNames() const {
        std::vector<std::string> names;
        for (const auto& row : screen->rows())
            if (row->party()) names.push_back(row->party()->id());
        for (const auto& row : screen->upcomingRows())
            if (row->party()) names.push_back(row->party()->id());
        return names;
    }

    // The event goes straight to the target with no hit test, so a covered or hidden object gets
    // it too. A null target ends this helper, not the test that called it.
    static void tap(const DisplayObjectPtr& target) {
        ASSERT_TRUE(target);
        target->dispatchEvent(std::make_shared<MouseEvent>(MouseEvent::CLICK));
    }
    // Feeds the level through the service's own processing. In these tests 3 gives the bronze
    // league, 7 the silver one and -1 none.
    void atLevel(int level) { service().processLevelAndXP(Value::object({{"level", level}})); }
    // The top section's child by name.
    DisplayObjectPtr top(const char* name) const { return screen->topSection()->getChildByName(name); }
    MovieClipPtr profileClip() const { return std::dynamic_pointer_cast<MovieClip>(top("profilePicture")); }
    static std::string linkage(const MovieClipPtr& clip) { return clip ? clip->linkageName() : "<none>"; }
    // The league backgrounds in the top section, bottom first, as "linkage@frame".
    std::vector<std::string> leagueBackgrounds() const {
        // Matching on a part of the linkage name catches a background of any league. Two entries
        // mean that an old league is still there while the new one comes in, and the frame tells
        // how far each has played.
        std::vector<std::string> out;
        for (int i = 0; i < screen->topSection()->numChildren(); ++i)
            if (auto clip = std::dynamic_pointer_cast<MovieClip>(screen->topSection()->getChildAt(i));
                clip && clip->linkageName().find("LeagueBackground") != std::string::npos)
                out.push_back(clip->linkageName() + "@" + std::to_string(clip->currentFrame()));
        return out;
    }

    // Declared before the screen, so it is destroyed after it: members go in reverse order.
    PartyListScreenKeyTranslations keyed;
    // Null until a test shows a screen. The destructor and the tests that loop rely on that.
    std::shared_ptr<PartyListScreen> screen;
};

// Neither case has an older league to play out: -1 has no background and a hidden picture, and 3
// is bronze, put up at its rest frame 16.
TEST_F(PartyListScreenTest, BronzeOrNoLeagueRestsWithoutAnimation) {
    setFlag("firstPartyClicked");
    setFlag("seenPartyFilters");
    setFlag("seenLeaguePopup");
    struct Case {
        int level;
        std::vector<std::string> backgrounds;
        bool profileShown;
    };
    bool first = true;
    for (const Case& c : {Case{-1, {}, false}, Case{3, {"PartyBronzeLeagueBackground@16"}, true}}) {
        atLevel(c.level);
        // The exchange yields true on the first pass and false afterwards, so show() expects a
        // request only once.
        show({{"a", party("a")}}, std::exchange(first, false));
        // Longer than the 1.7 s that the bronze to silver change is followed for in the next test,
        // so an animation started by mistake would show in the frames.
        loop().advance(3000);
        EXPECT_EQ(leagueBackgrounds(), c.backgrounds) << c.level;
        EXPECT_EQ(profileClip()->visible(), c.profileShown) << c.level;
        if (c.profileShown) { EXPECT_EQ(profileClip()->currentFrameLabel(), "bronze"); }
        // A duration of 0 means that nothing was put on the timeline, which is stricter than
        // finding it finished.
        EXPECT_EQ(screen->leagueTimeline().duration(), 0) << c.level;
        // Each pass must take its screen away before the next show(). Clearing the pointer also
        // keeps the fixture's destructor from destroying the last one a second time.
        screen->destroy();
        stage->removeChild(screen);
        screen.reset();
    }
}

TEST_F(PartyListScreenTest, AnUnintroducedLeaguePlaysTheOldBackgroundOutAndTheNewOneInThenIsRecorded) {
    setFlag("firstPartyClicked");
    setFlag("seenPartyFilters");
    setFlag("seenLeaguePopup");
    atLevel(7);
    // Precondition of the animation: a league already recorded as seen would have nothing to
    // introduce.
    ASSERT_FALSE(manager.hasSeenCurrentLeague());
    show({{"a", party("a")}});
    // The arrival transition has completed: the old league waits at the frame before its exit,
    // the new one waits at its entry below it.
    EXPECT_EQ(leagueBackgrounds(), (std::vector<std::string>{"PartySilverLeagueBackground@1", "PartyBronzeLeagueBackground@15"}));
    EXPECT_EQ(profileClip()->currentFrameLabel(), "bronze");
    // Still inside the pause, so both backgrounds must be on the frames they had on arrival.
    loop().advance(900);
    EXPECT_EQ(leagueBackgrounds(), (std::vector<std::string>{"PartySilverLeagueBackground@1", "PartyBronzeLeagueBackground@15"}))
        << "1 s pause";
    // Now 1.3 s in all, 0.3 s past the pause: the bronze clip is gone and the picture has started
    // to turn, but the silver one is still entering.
    loop().advance(400);
    EXPECT_EQ(leagueBackgrounds().size(), 1u) << "the old background has played out and gone";
    EXPECT_EQ(profileClip()->currentLabel(), "turnToSilver");
    // The league is recorded at the end of the sequence, not at its start. That is what lets a
    // showing that was cut short be repeated.
    EXPECT_FALSE(manager.hasSeenCurrentLeague());
    loop().advance(400);
    // At 1.7 s the background that played in stands on frame 15, while one put up without
    // animation rests on 16.
    EXPECT_EQ(leagueBackgrounds(), (std::vector<std::string>{"PartySilverLeagueBackground@15"}));
    EXPECT_EQ(linkage(screen->leagueBackground()), "PartySilverLeagueBackground");
    EXPECT_TRUE(screen->leagueBackground()->mask()) << "masked to the top section's background";
    EXPECT_TRUE(manager.hasSeenCurrentLeague());
}

TEST_F(PartyListScreenTest, ALeagueAnimationEndedEarlyLeavesTheLeagueUnintroduced) {
    setFlag("firstPartyClicked");
    setFlag("seenPartyFilters");
    setFlag("seenLeaguePopup");
    atLevel(30);
    show({{"a", party("a")}});
    // Half a second lies within the opening pause, so the screen is destroyed before either
    // background has moved.
    loop().advance(500);
    screen->destroy();
    // Gives a timeline that outlived destroy() the time to finish and record the league, which the
    // next line would catch.
    loop().advance(3000);
    EXPECT_FALSE(manager.hasSeenCurrentLeague());
}

TEST_F(PartyListScreenTest, WithoutALeagueTheUpdateWaitsForTheNextPartyReply) {
    setFlag("firstPartyClicked");
    setFlag("seenPartyFilters");
    setFlag("seenLeaguePopup");
    // No level was set, so the screen starts without a league and hides the picture.
    show({{"a", party("a")}});
    EXPECT_FALSE(profileClip()->visible());
    atLevel(3);
    // Stands for the arrival of a new party reply. The checks follow without a clock step, so the
    // listener has to update the top section during the dispatch itself.
    service().partiesUpdated.dispatch();
    EXPECT_EQ(leagueBackgrounds(), (std::vector<std::string>{"PartyBronzeLeagueBackground@16"}));
    EXPECT_TRUE(profileClip()->visible());
}

TEST_F(PartyListScreenTest, TheProfilePictureOpensTheProfileAndTheReturnSlidesItBackBeforeTheFadeIn) {
    setFlag("firstPartyClicked");
    setFlag("seenPartyFilters");
    setFlag("seenLeaguePopup");
    popups.screen("BadgeScreen");
    atLevel(3);
    show({{"a", party("a")}});
    // Lets the arrival settle, because the position read next is the one the picture must come
    // back to exactly.
    loop().advance(1000);
    const double restX = profileClip()->x();
    // The sound list is compared as a whole after the tap, so anything played earlier has to go.
    sounds.played.clear();
    tap(profileClip());
    EXPECT_FALSE(top("levelInfo")->visible());
    EXPECT_FALSE(screen->leagueBackground()->visible());
    EXPECT_EQ(sounds.played, std::vector<std::string>{ISoundManager::SOUND_BUTTON_CLICK});
    // Gives the way out time to finish before the current screen is read.
    loop().advance(600);
    ASSERT_TRUE(currentScreen());
    EXPECT_EQ(currentScreen()->className, "BadgeScreen");

    // Back from the profile: the picture comes in from the left over 0.8 s, the fade-in waits 0.3 s.
    stage->removeChild(screen);
    // Called while the screen is off the stage, so the picture is already at its starting place
    // when the screen is added again.
    screen->showTransitionFromBadgeScreen();
    // Measured by its bounds in the top section, since a clip's x need not be its left edge.
    const double leftEdge = profileClip()->getBounds(screen->topSection().get()).x;
    EXPECT_NEAR(leftEdge, 30, 0.01);
    stage->addChild(screen);
    EXPECT_TRUE(screen->leagueBackground()->visible());
    // At 0.25 s the slide is under way and the fade has not begun, which is why the alphas must be
    // exactly 0.
    loop().advance(250);
    EXPECT_LT(profileClip()->x(), restX);
    EXPECT_EQ(screen->leagueBackground()->alpha(), 0) << "the fade-in starts after 0.3 s";
    EXPECT_EQ(screen->scrollContainer()->alpha(), 0);
    // At 0.9 s the slide is over, so the rest position is compared exactly, while the fade is only
    // required to be past its middle.
    loop().advance(650);
    EXPECT_DOUBLE_EQ(profileClip()->x(), restX);
    EXPECT_GT(screen->leagueBackground()->alpha(), 0.5);
    // At 1.3 s the fade must have ended, for the list and the level info alike.
    loop().advance(400);
    EXPECT_DOUBLE_EQ(screen->scrollContainer()->alpha(), 1);
    EXPECT_DOUBLE_EQ(top("levelInfo")->alpha(), 1);
}

TEST_F(PartyListScreenTest, TheExitsLastAsTheirGrowthAsks) {
    setFlag("firstPartyClicked");
    setFlag("seenPartyFilters");
    setFlag("seenLeaguePopup");
    displayOnly("rock");
    atLevel(3);
    show({{"a", party("a")}, {"b", party("b")}});
    ASSERT_EQ(screen->rows().size(), 2u);

    // To the details: the colour block grows to the details' header height at a display height a second.
    const auto& row = screen->rows()[0];
    // Measured before the tap, because the tap starts the growth that changes it.
    const double rowHeight = row->sprite()->getBounds(screen.get()).height;
    tap(row->sprite());
    const double h = PartyDetailsScreen::getHeaderHeight(*row->party());
    // 1136 is the display height, covered in one second, so a growth of 568 would take 0.5 s.
    EXPECT_NEAR(screen->transitionTimeline().duration(), (h - rowHeight) / 1136, 1e-6);
    // Lets this transition run out before others are started on the same screen.
    loop().advance(2000);

    // To the reward claiming: at most 0.4 s, shorter as the background is taller, 0 once tall enough.
    const double half = (1136 - 100) / 2.0;
    // The time is 0.4 s times the part of 518 still to grow. A height of 259 is half of it and
    // gives 0.2 s, 518 gives 0, and 1036 would give -0.4 s but must be held at 0.
    for (const auto& [height, seconds] : {std::pair{half / 2, 0.2}, std::pair{half, 0.0}, std::pair{half * 2, 0.0}}) {
        top("background")->setHeight(height);
        screen->doTransitionToClaimRewards();
        EXPECT_NEAR(screen->transitionTimeline().duration(), seconds, 1e-6) << height;
        // Longer than the 0.4 s maximum, so passes do not overlap.
        loop().advance(500);
    }
}

TEST_F(PartyListScreenTest, ARotatingTabletRebuildsTheListForEachOrientation) {
    DeviceProfileScope tablet("ipad");
    // The tablet starts in landscape. The ratio is the width divided by 640, here 3.2, and has to
    // change together with the stage size.
    UIUtils::setStageWidth(2048);
    UIUtils::setStageHeight(1536);
    UIUtils::widthScaleRatio = 2048.0 / 640;
    setFlag("firstPartyClicked");
    setFlag("seenPartyFilters");
    setFlag("seenLeaguePopup");
    displayOnly("rock");
    show({{"a", party("a")}, {"soon", party("soon", {{"startTime", NOW + 600}, {"endTime", NOW + 4000}})}});
    ASSERT_EQ(screen->rows().size(), 1u);
    // The art whose name ends in 213 belongs to landscape; portrait uses the names without it.
    EXPECT_EQ(screen->rows()[0]->sprite()->linkageName(), "PartyHomeListElementSprite213");

    // Portrait, then landscape again: each turn builds new art with the orientation's rows.
    for (const auto& [width, height, rowClass, upcomingClass] :
         {std::tuple{1536, 2048, "PartyHomeListElementSprite", "PartyHomeListElementUpcoming"},
          std::tuple{2048, 1536, "PartyHomeListElementSprite213", "PartyHomeListElementUpcoming213"}}) {
        // Holding the old content keeps it alive, so new art cannot get the same address and the
        // comparison below is meaningful.
        const MovieClipPtr before = screen->content();
        UIUtils::setStageWidth(width);
        UIUtils::setStageHeight(height);
        UIUtils::widthScaleRatio = width / 640.0;
        // The size and ratio are set before the signal, because the rebuild it starts reads them.
        OrientationChangeListener::orientationChanged().dispatch();
        loop().flush();
        ASSERT_NE(screen->content(), before) << width;
        EXPECT_EQ(screen->content()->parent(), screen.get());
        ASSERT_EQ(screen->rows().size(), 1u) << width;
        EXPECT_EQ(screen->rows()[0]->sprite()->linkageName(), rowClass);
        ASSERT_EQ(screen->upcomingRows().size(), 1u) << width;
        EXPECT_EQ(screen->upcomingRows()[0]->sprite()->linkageName(), upcomingClass);
        // One watcher for the live party and one for the upcoming one. A rebuild that kept the old
        // watchers would leave more.
        EXPECT_EQ(screen->timeWatchers().size(), 2u);
        EXPECT_TRUE(screen->profileView());
    }
    // The ratio is global and outlives this test, so it goes back to 1.
    UIUtils::widthScaleRatio = 1;
}

TEST_F(PartyListScreenTest, InProdThePackBannerWaitsForTheLocalPrices) {
    // The environment is global too, so the old value is kept and put back at the end.
    const std::string environment = Vono::environment();
    Vono::setEnvironment("prod");
    test::FakeCurrencyManager prices;
    // Held fetches stay open until the test completes them, which gives it a moment with an offer
    // but no prices.
    prices.holdFetches = true;
    prices.pricesAfterFetch = {{"pack", 4.99}, {"a", 3.0}};
    setFlag("firstPartyClicked");
    setFlag("seenPartyFilters");
    // The offer names the pack itself and, in its equivalent, two of "a". The held fetch delivers
    // a price for both products.
    Value offer = Value::object({{"productId", "pack"}, {"globalId", "party.pack.pro"}, {"offerExpiration", NOW + 3600},
                                 {"equivalent", Value::object({{"a", 2}})}});
    // Built by hand because show() can answer with parties only, and this reply also needs an
    // offer and a level.
    screen = std::make_shared<PartyListScreen>();
    stage->addChild(screen);
    ASSERT_TRUE(respond("api/v3/party/current",
                        partiesReply({{"a", party("a")}}, {{"currentOffer", offer},
                                                           {"experience", Value::object({{"level", 8}, {"nextLevelXP", 200}})}})));
    loop().flush();
    ASSERT_TRUE(service().getCurrentOffer());
    EXPECT_FALSE(screen->packBanner()) << "prices unknown";
    ASSERT_FALSE(prices.heldFetches.empty()) << "the prices are asked for";
    for (const auto& fetch : prices.heldFetches) fetch->complete();
    loop().flush();
    ASSERT_TRUE(service().getCurrentOffer());
    EXPECT_TRUE(service().getCurrentOffer()->pricesFetched());
    auto p = std::make_shared<Party>("a");
    p->updateWithObject(party("a"));
    // Asks for a layout with the prices in place, which is when the banner is decided.
    screen->setData({p}, 0);
    EXPECT_TRUE(screen->packBanner()) << "shown at the next layout";
    Vono::setEnvironment(environment);
}

TEST_F(PartyListScreenTest, TheReturnToTheForegroundRedrawsTheBells) {
    setFlag("firstPartyClicked");
    setFlag("seenPartyFilters");
    displayOnly("rock");
    proxy().currentUser()->addPartyTypeToNotify("rock");
    // Rock is on the notify list, yet the bell must be drawn off as long as the device allows no
    // party notifications.
    fakes.push->partyNotifications = false;
    show({{"a", party("a")}});
    ASSERT_EQ(screen->rows().size(), 1u);
    // The clip is fetched once and read again at the end, so the test also requires the row to be
    // redrawn in place and not replaced.
    const auto bell = screen->rows()[0]->sprite()->getDescendantAs<MovieClip>("notificationToggle");
    const int off = bell->currentFrame();
    // Changing the fake tells the screen nothing. The activation below is what makes it look
    // again.
    fakes.push->partyNotifications = true;
    fakes.application->init();
    fakes.application->activate();
    loop().flush();
    EXPECT_NE(bell->currentFrame(), off);
}

// Only pop is displayed while the parties are rock, so the filter hides them all: the bar counts
// the 0 left and the note counts those hidden. One hidden party has its own key without a number.
// With nothing live, the bar uses the plain key and there is no note.
TEST_F(PartyListScreenTest, TheLiveBarCountsFilteredPartiesAndItsNoteNamesThem) {
    setFlag("firstPartyClicked");
    setFlag("seenPartyFilters");
    struct Case {
        std::vector<std::string> live;
        const char* bar;
        const char* note;
    };
    for (const Case& c : {Case{{"a", "b"}, "PARTY_LIVE_NOW_FILTERED{num=0}", "LIVE_PARTIES_FILTERED{num=2}"},
                          Case{{"a"}, "PARTY_LIVE_NOW_FILTERED{num=0}", "ONE_LIVE_PARTY_FILTERED"},
                          Case{{}, "PARTY_LIVE_NOW_NUMBER{num=0}", "<none>"}}) {
        displayOnly("pop");
        std::vector<PartyPtr> parties;
        for (const auto& id : c.live) {
            auto p = std::make_shared<Party>(id);
            p->updateWithObject(party(id));
            parties.push_back(p);
        }
        // The first pass creates the screen with an empty reply. Later passes give the same screen
        // new data, so a note from the pass before has to be replaced or removed.
        if (!screen) {
            show({});
        }
        screen->setData(parties, 0);
        EXPECT_EQ(barText("liveNowBar"), c.bar) << c.live.size();
        EXPECT_TRUE(barShown("liveNowBar"));
        EXPECT_EQ(noteText(screen->liveNote()), c.note) << c.live.size();
        EXPECT_TRUE(rowNames().empty());
    }
}

// The missing firstPartyClicked flag makes this a first visit. Only metal is displayed beforehand,
// and the types of the two live parties must have been added by the time the list is laid out.
TEST_F(PartyListScreenTest, AFirstVisitShowsOnlyLivePartiesAndDisplaysTheirTypesOnce) {
    displayOnly("metal");
    show({{"live1", party("live1", {{"badgeId", "rock"}})},
          {"live2", party("live2", {{"badgeId", "pop"}})},
          {"soon", party("soon", {{"startTime", NOW + 600}, {"endTime", NOW + 4000}})}});
    const auto& user = *proxy().currentUser();
    EXPECT_TRUE(const_cast<User&>(user).shouldDisplayPartyType("rock"));
    EXPECT_TRUE(const_cast<User&>(user).shouldDisplayPartyType("pop"));
    auto names = rowNames();
    // Sorted because the order of the live rows is not what is tested here.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"live1", "live2"}));
    // The upcoming party has no bar, no row and no watcher, which leaves exactly the two watchers
    // of the live rows.
    EXPECT_FALSE(barShown("comingUpBar"));
    EXPECT_FALSE(barShown("topSection"));
    // With the top section hidden, the content starts at the very top.
    EXPECT_EQ(screen->contentTop(), 0);
    EXPECT_EQ(screen->timeWatchers().size(), 2u);
}

TEST_F(PartyListScreenTest, OneRewardToCollectHidesTheListAndStopsScrolling) {
    setFlag("firstPartyClicked");
    setFlag("seenPartyFilters");
    show({{"a", party("a")}});
    auto p = std::make_shared<Party>("a");
    p->updateWithObject(party("a"));
    // The second argument is the number of rewards to collect. Any other call in these tests
    // passes 0, which leaves the list on show.
    screen->setData({p}, 1);
    EXPECT_TRUE(screen->showingCollect());
    EXPECT_EQ(screen->content()->getDescendantAs<TextField>("collectTrophyAndText.textfield")->text(),
              "PARTY_COLLECT_ONE_REWARD_DESC");
    EXPECT_FALSE(screen->scrollContainer()->visible());
    // The scroller must still exist, only with vertical scrolling off, since the list comes back
    // later.
    ASSERT_TRUE(screen->scroller());
    EXPECT_FALSE(screen->scroller()->verticalScrollingEnabled());

    // Nothing is left to claim: the tap logs the warning and refreshes.
    console.clear();
    // The reward count came from the test alone, so the refresh after the tap finds none in the
    // service and brings the list back. The console was emptied first so that the warning can only
    // stem from this tap.
    screen->content()->getDescendant("collectButton")->dispatchEvent(std::make_shared<MouseEvent>(MouseEvent::CLICK));
    EXPECT_TRUE(consoleHas(PartyListScreen::COLLECT_WARNING));
    EXPECT_FALSE(screen->showingCollect());
    EXPECT_TRUE(screen->scrollContainer()->visible());
}

TEST_F(PartyListScreenTest, APartyThatEndsMovesToTheEndedSectionWithinASecond) {
    setFlag("firstPartyClicked");
    setFlag("seenPartyFilters");
    displayOnly("rock");
    // At NOW + 2 party "a" is past its end at NOW + 1 but short of its completion at NOW + 60, so
    // it belongs under the results being collected.
    show({{"a", party("a", {{"endTime", NOW + 1}, {"completeTime", NOW + 60}})}, {"b", party("b")}});
    EXPECT_EQ(barText("liveNowBar"), "PARTY_LIVE_NOW_NUMBER{num=2}");
    EXPECT_FALSE(barShown("collectingResultsBar"));
    // Server time and the loop's clock are separate: this makes the party over, and the advance
    // lets the screen's one-second check notice it.
    TimeUtil::setServerTime(NOW + 2);
    loop().advance(1001);
    EXPECT_EQ(barText("liveNowBar"), "PARTY_LIVE_NOW_NUMBER{num=1}");
    EXPECT_TRUE(barShown("collectingResultsBar"));
    EXPECT_EQ(barText("collectingResultsBar"), "PARTY_ENDED_NUMBER{num=1}");
}

TEST_F(PartyListScreenTest, ALayoutAskedForDuringTheTipRunsAfterItAndTheFlagIsSetAtItsEnd) {
    // seenPartyFilters is left unset on purpose, because the tip shows only while it is missing.
    setFlag("firstPartyClicked");
    displayOnly("rock");
    show({{"a", party("a")}});
    ASSERT_TRUE(screen->firstDataSet()->isComplete());
    ASSERT_TRUE(screen->tooltip()) << "the tip waits for the first data set";
    auto p = std::make_shared<Party>("c");
    p->updateWithObject(party("c"));
    auto q = std::make_shared<Party>("d");
    q->updateWithObject(party("d"));
    // Two parties replace one, so the number in the bar tells whether this layout has run: 1
    // before, 2 after.
    screen->setData({p, q}, 0);
    EXPECT_EQ(barText("liveNowBar"), "PARTY_LIVE_NOW_NUMBER{num=1}") << "deferred behind the tip";
    EXPECT_FALSE(proxy().currentUser()->hasFlag("seenPartyFilters"));
    // Long enough for the tip to end by itself. Its end sets the flag and then the waiting layout
    // runs.
    loop().advance(8000);
    EXPECT_FALSE(screen->tooltip());
    EXPECT_TRUE(proxy().currentUser()->hasFlag("seenPartyFilters"));
    EXPECT_EQ(barText("liveNowBar"), "PARTY_LIVE_NOW_NUMBER{num=2}");
}

TEST_F(PartyListScreenTest, TheFilterTipsArrowPointsAtTheFilterButtonAndItsBubbleStaysInTheColumn) {
    struct Case {
        const char* profile;
        int width;
        int height;
        double scale;
    };
    // Phones and the desktop scale by width over 640, for example 750 / 640 = 1.17. The tablet
    // uses its short side and a further 1.5, so 1536 / 640 / 1.5 = 1.6 in both orientations.
    for (const auto& [profile, width, height, scale] :
         {Case{"iphone", 750, 1334, 750.0 / 640}, Case{"iphone-notch", 1125, 2436, 1125.0 / 640},
          Case{"android", 1080, 2400, 1080.0 / 640}, Case{"desktop", 640, 1136, 1},
          Case{"ipad", 1536, 2048, 1536.0 / 640 / 1.5}, Case{"ipad", 2048, 1536, 1536.0 / 640 / 1.5}}) {
        SCOPED_TRACE(std::string(profile) + " " + std::to_string(width) + "x" + std::to_string(height));
        DeviceProfileScope device(profile);
        UIUtils::setStageWidth(width);
        UIUtils::setStageHeight(height);
        UIUtils::widthScaleRatio = scale;
        // An earlier pass may have set the flag, and with it there would be no tip to measure.
        proxy().currentUser()->deleteFlag("seenPartyFilters");
        setFlag("firstPartyClicked");
        displayOnly("rock");
        // Read before the old screen is destroyed and replaced; only the first showing has a
        // request to answer.
        const bool first = !screen;
        if (screen) screen->destroy();
        show({{"a", party("a")}}, first);
        ASSERT_TRUE(screen->tooltip());
        ASSERT_EQ(screen->rows().size(), 1u);
        const auto arrow = screen->tooltip()->getChildByName("arrow");
        const auto filter = part("liveNowBar.filterButton");
        ASSERT_TRUE(arrow && filter);
        // All boxes are taken in stage coordinates, since the tip and the button have different
        // parents.
        const Rectangle arrowBox = arrow->getBounds(stage.get());
        const Rectangle button = filter->getBounds(stage.get());
        // The tip of the arrow is taken as the middle of its box: x 100 and width 20 give 110.
        const double arrowTip = arrowBox.x + arrowBox.width / 2;
        EXPECT_GE(arrowTip, button.x);
        EXPECT_LE(arrowTip, button.right());
        const Rectangle bubble = screen->tooltip()->getBounds(stage.get());
        const Rectangle row = screen->rows()[0]->sprite()->getBounds(stage.get());
        // One unit of slack on both sides allows for rounding.
        EXPECT_GE(bubble.x, row.x - 1) << "the bubble starts inside the list's column";
        EXPECT_LE(bubble.right(), width + 1);
    }
    UIUtils::widthScaleRatio = 1;
}

// Neither seenLeaguePopup nor seenPartyFilters is set, so the popup and the tip are both due and
// the popup must win.
TEST_F(PartyListScreenTest, TheFirstTimeLeaguePopupAboveBronzeTakesTheTipsPlace) {
    setFlag("firstPartyClicked");
    displayOnly("rock");
    service().processLevelAndXP(Value::object({{"level", 7}}));
    show({{"a", party("a")}});
    ASSERT_TRUE(recordingPopup());
    EXPECT_EQ(recordingPopup()->className, "FirstTimeLeaguePopup");
    EXPECT_TRUE(screen->firstDataSet()->isComplete());
    EXPECT_FALSE(screen->tooltip()) << "no tip on the showing with the popup";
    loop().advance(3000);
    EXPECT_EQ(linkage(screen->leagueBackground()), "PartySilverLeagueBackground") << "no animation: the popup introduced it";
    // Frame 16 is the rest frame of a background that was put up without playing in.
    EXPECT_EQ(screen->leagueBackground()->currentFrame(), 16);
}

TEST_F(PartyListScreenTest, NoPackBannerBeforeTheFilterTipWasSeen) {
    setFlag("firstPartyClicked");
    displayOnly("rock");
    Value offer = Value::object({{"productId", "pack"}, {"globalId", "party.pack.pro"}, {"offerExpiration", NOW + 600}});
    screen = std::make_shared<PartyListScreen>();
    stage->addChild(screen);
    ASSERT_TRUE(respond("api/v3/party/current", partiesReply({{"a", party("a")}},
                                                      {{"currentOffer", offer},
                                                       {"experience", Value::object({{"level", 8}, {"nextLevelXP", 200}})}})));
    loop().flush();
    EXPECT_FALSE(screen->packBanner());
    // Setting the flag lays nothing out by itself, so new data is given to make the screen decide
    // on the banner again.
    setFlag("seenPartyFilters");
    auto p = std::make_shared<Party>("a");
    p->updateWithObject(party("a"));
    screen->setData({p}, 0);
    EXPECT_TRUE(screen->packBanner()) << "outside prod the banner needs no prices";
}

TEST_F(PartyListScreenTest, ABellTapOnceNotificationsBecamePossibleNotifiesExactlyThatType) {
    setFlag("firstPartyClicked");
    setFlag("seenPartyFilters");
    displayOnly("rock");
    auto user = proxy().currentUser();
    user->addPartyTypeToNotify("pop");
    fakes.push->partyNotifications = false;
    show({{"a", party("a")}});
    ASSERT_EQ(screen->rows().size(), 1u);
    // Reminders become possible after the rows were drawn and without a signal, so the tap has to
    // ask for the current state.
    fakes.push->partyNotifications = true;
    screen->rows()[0]->sprite()->getChildByName("notificationToggle")->dispatchEvent(
        std::make_shared<MouseEvent>(MouseEvent::CLICK));
    loop().flush();
    // Pop was on the list from before. The tap replaces the list instead of adding to it, so only
    // the tapped type is left.
    EXPECT_EQ(user->partyTypesToNotify(), (std::vector<std::string>{"rock"}));
    // Frame 1 is the bell switched on and frame 2 switched off.
    EXPECT_EQ(screen->rows()[0]->sprite()->getDescendantAs<MovieClip>("notificationToggle")->currentFrame(), 1);
}

// A tap on the bell of a notified type, with reminders possible, turns that type's reminders
// off and redraws the bell off.
TEST_F(PartyListScreenTest, ABellTapOnANotifiedTypeTurnsItsRemindersOff) {
    setFlag("firstPartyClicked");
    setFlag("seenPartyFilters");
    displayOnly("rock");
    auto user = proxy().currentUser();
    user->addPartyTypeToNotify("rock");
    fakes.push->partyNotifications = true;
    show({{"a", party("a")}});
    ASSERT_EQ(screen->rows().size(), 1u);
    auto bell = screen->rows()[0]->sprite()->getDescendantAs<MovieClip>("notificationToggle");
    ASSERT_TRUE(bell);
    ASSERT_EQ(bell->currentFrame(), 1);
    // The same clip is read after the tap, so the row must be redrawn, not rebuilt.
    bell->dispatchEvent(std::make_shared<MouseEvent>(MouseEvent::CLICK));
    loop().flush();
    EXPECT_TRUE(user->partyTypesToNotify().empty());
    EXPECT_EQ(bell->currentFrame(), 2);
}

}  // namespace
}  // namespace qx
