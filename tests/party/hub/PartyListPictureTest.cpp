/*
 * Shows the party list screen on the stage of each device, feeds it a server reply, renders it and
 * checks a few facts about the state it ended up in. The open helper takes the screen through its
 * transition, answers the request for current parties and lets time pass, so user flags and
 * displayed types have to be set before it. Later changes are made on the open list, followed by
 * more loop time and another picture. One test does without the screen and stacks single rows
 * directly on the stage.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "party/hub/PartyListItemView.h"
#include "party/hub/PartyListScreen.h"
#include "party/hub/PartyListUpcomingItemView.h"
#include "party/logic/PartyManagerFixture.h"
#include "platform/DeviceProfile.h"
#include "platform/clips/ClipLibrary.h"
#include "platform/display/BitmapData.h"
#include "platform/display/DisplayRenderer.h"
#include "platform/display/Shape.h"
#include "support/FakeSettingsController.h"
#include "support/StagePicture.h"
#include "ui/navigation/TranslationManager.h"

namespace qx {
namespace {

// The party list as each device shows it, headless: at a first visit, filtered, collecting, with
// the pack banner and the filter tip; and the row layouts. With QX_SCREENSHOT_DIR set the pictures
// are also written there.
class PartyListPictureTest : public test::PartyManagerFixture, public ::testing::WithParamInterface<const char*> {
protected:
    // There is no separate profile for "ipad-landscape": it takes the ipad profile and has width
    // and height swapped below.
    PartyListPictureTest() : profile(std::string(GetParam()) == "ipad-landscape" ? "ipad" : GetParam()) {
        const DeviceProfile& p = DeviceProfile::current();
        const bool landscape = std::string(GetParam()) == "ipad-landscape";
        const int w = landscape ? p.screenHeight : p.screenWidth, h = landscape ? p.screenWidth : p.screenHeight;
        // This stage takes the place of any earlier one in UIUtils; size and stage must agree, as
        // rendering uses the size from UIUtils.
        picStage = std::make_shared<Stage>(w, h);
        UIUtils::setStage(picStage);
        UIUtils::setStageWidth(w);
        UIUtils::setStageHeight(h);
        // Wipes the ratio left by an earlier set-up before the ratios are computed from the size
        // just set.
        UIUtils::scaleRatio = std::nan("");
        UIUtils::computeScaleRatios();
        settings.languageSetting = "en";
        UIUtils::setSettingsController(&settings);
        TranslationManager::instance().init();
        // The texts come from the real translation manager, so line lengths in the pictures are
        // those a player sees.
        UIUtils::setTranslationManager(&TranslationManager::instance());
        FontManager::setTranslationManager(&TranslationManager::instance());
        // Added first, so it lies behind all that follows and the pictures have a white ground.
        auto white = std::make_shared<Shape>();
        white->graphics().beginFill(0xFFFFFF);
        white->graphics().drawRect(0, 0, w, h);
        white->graphics().endFill();
        picStage->addChild(white);
    }
    ~PartyListPictureTest() override {
        // A test that never calls open has no list. The list is destroyed while the settings
        // controller is still installed.
        if (list) list->destroy();
        UIUtils::setSettingsController(nullptr);
    }
    void render(const std::string& name) {
        const int w = UIUtils::stageWidth(), h = UIUtils::stageHeight();
        // Kept in a member for the test to check; a second render in the same test replaces it.
        picture = DisplayRenderer::renderToBitmap(*picStage, w, h);
        test::savePicture(picture, std::string(name) + "-" + GetParam() + ".png");
    }
    void open(std::initializer_list<std::pair<std::string, Value>> parties, const Value& offer = {}) {
        // The order follows a real screen change: prepare, join the stage, complete the
        // transition, and only then receive the parties.
        list = std::make_shared<PartyListScreen>();
        list->prepareForTransitionIn();
        picStage->addChild(list);
        list->prepareForTransitionAsComplete();
        Value reply = partiesReply(parties, {{"experience", Value::object({{"level", 8}, {"nextLevelXP", 200}})}});
        if (!offer.isNull()) reply.set("currentOffer", offer);
        // A failure here returns from open alone, so the calling test still goes on to its own
        // checks.
        ASSERT_TRUE(respond("api/v3/party/current", reply));
        loop().flush();
        loop().advance(600);
    }
    void displayOnly(std::vector<std::string> types) {
        auto user = proxy().currentUser();
        // Passes the current notification types back unchanged, so only the displayed types are
        // replaced.
        user->updatePartyTypesToNotifyAndDisplay(user->partyTypesToNotify(), types, true);
    }
    void flags(std::initializer_list<const char*> names) {
        for (const char* flag : names) proxy().currentUser()->setFlag(flag, Value(true));
    }
    static std::initializer_list<std::pair<std::string, Value>> threeSections() {
        // An initializer_list merely points at its elements. Being static, the array behind it
        // outlives the call, so the returned copy stays valid. It holds two live parties, one that
        // ended a minute ago and is not complete yet, and one that starts in two hours.
        static const std::initializer_list<std::pair<std::string, Value>> parties = {
            {"rock", party("rock", {{"name", "Rock Night"}, {"maxRounds", 5}, {"roundsPlayed", 3}, {"myRank", 2}})},
            {"pop", party("pop", {{"name", "Pop Hits"}, {"badgeId", "pop"}, {"requirements", Value::object({{"vipStatus", true}})}})},
            {"ended", party("ended", {{"name", "80s Classics"}, {"badgeId", "80s"}, {"endTime", NOW - 60}, {"completeTime", NOW + 600}, {"myRank", 4}})},
            {"soon", party("soon", {{"name", "Dance Floor"}, {"badgeId", "dance"}, {"startTime", NOW + 7200}, {"endTime", NOW + 90000}})}};
        return parties;
    }

    DeviceProfileScope profile;
    std::shared_ptr<Stage> picStage;
    test::FakeSettingsController settings;
    std::shared_ptr<PartyListScreen> list;
    BitmapDataPtr picture;
};

TEST_P(PartyListPictureTest, TheFirstVisitShowsOnlyLiveParties) {
    // All four types are displayed and no flags are set, so the missing upcoming row below is due
    // to the first visit and not to the filter.
    displayOnly({"rock", "pop", "80s", "dance"});
    open(threeSections());
    render("party-list-first-visit");
    ASSERT_TRUE(picture);
    EXPECT_EQ(list->upcomingRows().size(), 0u);
}

TEST_P(PartyListPictureTest, TheThreeSectionsAndTheFilteredNote) {
    // With these flags set the list is past the first visit and the filter tip, so it shows its
    // ordinary sections.
    flags({"firstPartyClicked", "seenPartyFilters"});
    displayOnly({"rock", "pop", "80s", "dance"});
    open(threeSections());
    render("party-list-sections");
    // Dance is the type of the upcoming party, so no live party passes the filter and the live
    // section shows its note instead. Changing the user does not redraw the list; onPartiesUpdated
    // does.
    displayOnly({"dance"});
    list->onPartiesUpdated();
    loop().advance(600);
    render("party-list-filtered");
    // The note object can exist without being shown, so its parent is checked as well.
    EXPECT_TRUE(list->liveNote() && list->liveNote()->parent());
}

TEST_P(PartyListPictureTest, TheCollectState) {
    flags({"firstPartyClicked", "seenPartyFilters"});
    displayOnly({"rock", "pop"});
    open({{"rock", party("rock")}});
    auto p = std::make_shared<Party>("rock");
    p->updateWithObject(party("rock"));
    // Hands the party to the list directly, without a server reply, and the collect state must be
    // showing a second later.
    list->setData({p}, 2);
    loop().advance(1000);
    render("party-list-collecting");
    EXPECT_TRUE(list->showingCollect());
}

TEST_P(PartyListPictureTest, TheBannerAndTheFilterTip) {
    flags({"firstPartyClicked", "seenPartyFilters"});
    displayOnly({"rock", "pop", "80s", "dance"});
    // The offer runs out in 3725 seconds, so the banner has 1 h 2 min 5 s to count down.
    Value offer = Value::object({{"productId", "pack"}, {"globalId", "party.pack.starter"}, {"price", 4.99},
                                 {"offerExpiration", NOW + 3725}});
    open(threeSections(), offer);
    ASSERT_TRUE(list->packBanner());
    // The flag is set while the list opens and removed only now, so the tip comes from the call
    // below and not from the opening.
    proxy().currentUser()->deleteFlag("seenPartyFilters");
    list->showFilteringTooltipifNecessary();
    // The tip must still be up 3.6 seconds after the call.
    loop().advance(3600);
    render("party-list-banner-and-tip");
    EXPECT_TRUE(list->tooltip());
}

// The filter tip's lines come out even: no short last line under a long one (Italian's "i tuoi!"
// alone under the rest on every device).
TEST_P(PartyListPictureTest, TheFilterTipsLinesAreEven) {
    flags({"firstPartyClicked", "seenPartyFilters"});
    displayOnly({"rock", "pop", "80s", "dance", "country"});
    // The language is changed before open, so the screen is built with Italian texts from the
    // start.
    settings.languageSetting = "it";
    TranslationManager::instance().importTextForLocale("it");
    open(threeSections());
    proxy().currentUser()->deleteFlag("seenPartyFilters");
    list->showFilteringTooltipifNecessary();
    ASSERT_TRUE(list->tooltip());
    const auto text = list->tooltip()->getDescendantAs<TextField>("FTUEtext");
    ASSERT_TRUE(text);
    // A line without metrics falls back to a default value, so the lambda never reads an empty
    // optional.
    const auto lineWidth = [&](int i) { return text->getLineMetrics(i).value_or(TextLineMetrics{}).width; };
    double widest = 0;
    for (int i = 0; i < text->numLines(); ++i) widest = std::max(widest, lineWidth(i));
    EXPECT_EQ(text->numLines(), 2) << text->text();
    // The last line must reach half the widest one: with 300 as the widest, 150 passes and a lone
    // short word does not.
    EXPECT_GE(lineWidth(text->numLines() - 1), 0.5 * widest) << text->text();
    // The translation manager is one shared instance, so the English texts are put back for the
    // tests that follow.
    TranslationManager::instance().importTextForLocale("en");
}

TEST_P(PartyListPictureTest, TheLeagueArrivalInTheTopSection) {
    flags({"firstPartyClicked", "seenPartyFilters", "seenLeaguePopup"});
    displayOnly({"rock", "pop", "80s", "dance"});
    open(threeSections());
    // open has already let 600 ms pass, so the first picture is taken 1300 ms after the reply and
    // the second at 2300 ms, when the silver background must be in place.
    loop().advance(700);
    render("party-list-league-arrival");
    loop().advance(1000);
    render("party-list-league-silver");
    ASSERT_TRUE(list->leagueBackground());
    EXPECT_EQ(list->leagueBackground()->linkageName(), "PartySilverLeagueBackground");
}

TEST_P(PartyListPictureTest, EachRowLayoutLiveEndedAndUpcoming) {
    const bool landscape = std::string(GetParam()) == "ipad-landscape";
    // The smallest of three limits, so that the rows fit both ways. On a 640 x 1136 stage with a
    // ratio of 1 they are 1, 0.64 and about 0.99, which gives 0.64.
    const double s = std::min({UIUtils::widthScaleRatio, UIUtils::stageWidth() / 1000.0, UIUtils::stageHeight() / 1150.0});
    double y = 20;
    std::vector<std::unique_ptr<PartyListItemView>> rows;
    const auto add = [&](std::unique_ptr<PartyListItemView> row, const Value& data, const std::string& id) {
        auto clip = row->sprite();
        clip->setScaleX(s);
        clip->setScaleY(s);
        // The width is read after scaling, so the row is centred at the size it is drawn.
        clip->setX((UIUtils::stageWidth() - clip->width()) / 2);
        clip->setY(y);
        picStage->addChild(clip);
        auto p = std::make_shared<Party>(id);
        p->updateWithObject(data);
        row->setParty(p);
        // Must come after setParty: the effective height depends on the party, as a row without a
        // round limit is shorter. It is in the row's own units and so is scaled along with the gap
        // of 15.
        y += (row->effectiveHeight() + 15) * s;
        rows.push_back(std::move(row));
    };
    // The landscape stage takes the 213 variants of the art.
    const char* live = landscape ? "PartyHomeListElementSprite213" : "PartyHomeListElementSprite";
    const char* upcoming = landscape ? "PartyHomeListElementUpcoming213" : "PartyHomeListElementUpcoming";
    const Value badge = Value::object({{"rock", 2}});
    // The five rows cover the layouts in turn: plain with rounds and a rank, badge requirement,
    // VIP, ended, and upcoming, which needs its own row class.
    add(std::make_unique<PartyListItemView>(ClipLibrary::instance().create(live)),
        party("a", {{"name", "Rock Night"}, {"maxRounds", 5}, {"roundsPlayed", 3}, {"myRank", 1}}), "a");
    add(std::make_unique<PartyListItemView>(ClipLibrary::instance().create(live)),
        party("b", {{"name", "Pop Pro"}, {"badgeId", "pop"}, {"requirements", Value::object({{"badges", badge}})}}), "b");
    add(std::make_unique<PartyListItemView>(ClipLibrary::instance().create(live)),
        party("c", {{"name", "VIP Party"}, {"badgeId", "90s"}, {"requirements", Value::object({{"vipStatus", true}})}}), "c");
    add(std::make_unique<PartyListItemView>(ClipLibrary::instance().create(live)),
        party("d", {{"name", "80s Classics"}, {"badgeId", "80s"}, {"endTime", NOW - 60}, {"completeTime", NOW + 600}, {"myRank", 4}}), "d");
    add(std::make_unique<PartyListUpcomingItemView>(ClipLibrary::instance().create(upcoming)),
        party("e", {{"name", "Dance Floor"}, {"badgeId", "dance"}, {"startTime", NOW + 7200}, {"endTime", NOW + 90000}, {"maxRounds", 3}}), "e");
    loop().advance(100);
    render("party-list-rows");
    // y is now below the last row and its gap, so the whole stack lies within the stage.
    EXPECT_LE(y, UIUtils::stageHeight());
    // These rows belong to the test, as the fixture's destructor looks after the list alone.
    for (auto& row : rows) row->destroy();
}

// The names are profile names except the last, which the constructor translates; each is also the
// suffix of the saved pictures.
INSTANTIATE_TEST_SUITE_P(Devices, PartyListPictureTest, ::testing::Values("iphone", "iphone-notch", "ipad-landscape"));

}  // namespace
}  // namespace qx
