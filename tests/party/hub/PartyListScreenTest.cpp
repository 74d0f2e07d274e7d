#include "party/hub/PartyListScreen.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "party/logic/PartyManagerFixture.h"
#include "party/logic/PartyService.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/TextField.h"
#include "server/User.h"
#include "server/UserFlagsController.h"
#include "ui/ITranslationManager.h"

namespace qx {
namespace {

// Texts as "KEY" or "KEY{name=value,...}".
class KeyTranslations : public ITranslationManager {
public:
    std::string getText(const std::string& key, const Value& values) override { return keys.getText(key, values); }
    void setText(const std::shared_ptr<TextField>& field, const std::string& key, const Value& values, bool, bool, bool,
                 bool) override {
        if (field) field->setText(getText(key, values));
    }
    std::string getCurrentLocale() override { return "en"; }
    std::string getCurrentHalvexLocale() override { return "en-US"; }
    test::KeyTextProvider keys;
};

class PartyListScreenTest : public test::PartyManagerFixture {
protected:
    PartyListScreenTest() {
        UIUtils::setTranslationManager(&keyed);
        FontManager::setTranslationManager(&keyed);
    }
    ~PartyListScreenTest() override {
        if (screen) screen->destroy();
        UIUtils::setTranslationManager(&translations);
        FontManager::setTranslationManager(&translations);
    }

    // The list on the stage, its first refresh answered with the parties.
    void show(std::initializer_list<std::pair<std::string, Value>> parties) {
        screen = std::make_shared<PartyListScreen>();
        screen->prepareForTransitionIn();
        stage->addChild(screen);
        screen->prepareForTransitionAsComplete();
        ASSERT_TRUE(respond("api/v3/party/current", partiesReply(parties)));
        loop().flush();
    }
    void setFlag(const char* flag) { proxy().currentUser()->setFlag(flag, Value(true)); }
    void displayOnly(const std::string& type) {
        auto user = proxy().currentUser();
        user->updatePartyTypesToNotifyAndDisplay(user->partyTypesToNotify(), {type}, true);
    }
    // A child of the art by name, in the content or the scrolling list.
    DisplayObjectPtr part(const std::string& path) const {
        if (auto object = screen->scrollContainer()->getDescendant(path)) return object;
        return screen->content()->getDescendant(path);
    }
    std::string barText(const char* bar) const {
        auto field = std::dynamic_pointer_cast<TextField>(part(std::string(bar) + ".liveText"));
        return field ? field->text() : "<none>";
    }
    bool barShown(const char* bar) const {
        auto object = part(bar);
        return object && object->visible();
    }
    static std::string noteText(const MovieClipPtr& note) {
        if (!note || !note->parent()) return "<none>";
        return note->getDescendantAs<TextField>("textfield")->text();
    }
    std::vector<std::string> rowNames() const {
        std::vector<std::string> names;
        for (const auto& row : screen->rows())
            if (row->party()) names.push_back(row->party()->id());
        for (const auto& row : screen->upcomingRows())
            if (row->party()) names.push_back(row->party()->id());
        return names;
    }

    KeyTranslations keyed;
    std::shared_ptr<PartyListScreen> screen;
};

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

TEST_F(PartyListScreenTest, AFirstVisitShowsOnlyLivePartiesAndDisplaysTheirTypesOnce) {
    displayOnly("metal");
    show({{"live1", party("live1", {{"badgeId", "rock"}})},
          {"live2", party("live2", {{"badgeId", "pop"}})},
          {"soon", party("soon", {{"startTime", NOW + 600}, {"endTime", NOW + 4000}})}});
    const auto& user = *proxy().currentUser();
    EXPECT_TRUE(const_cast<User&>(user).shouldDisplayPartyType("rock"));
    EXPECT_TRUE(const_cast<User&>(user).shouldDisplayPartyType("pop"));
    auto names = rowNames();
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"live1", "live2"}));
    EXPECT_FALSE(barShown("comingUpBar"));
    EXPECT_FALSE(barShown("topSection"));
    EXPECT_EQ(screen->contentTop(), 0);
    EXPECT_EQ(screen->timeWatchers().size(), 2u);
}

TEST_F(PartyListScreenTest, OneRewardToCollectHidesTheListAndStopsScrolling) {
    setFlag("firstPartyClicked");
    setFlag("seenPartyFilters");
    show({{"a", party("a")}});
    auto p = std::make_shared<Party>("a");
    p->updateWithObject(party("a"));
    screen->setData({p}, 1);
    EXPECT_TRUE(screen->showingCollect());
    EXPECT_EQ(screen->content()->getDescendantAs<TextField>("collectTrophyAndText.textfield")->text(),
              "PARTY_COLLECT_ONE_REWARD_DESC");
    EXPECT_FALSE(screen->scrollContainer()->visible());
    ASSERT_TRUE(screen->scroller());
    EXPECT_FALSE(screen->scroller()->verticalScrollingEnabled());

    // Nothing is left to claim: the tap logs the warning and refreshes.
    console.clear();
    screen->content()->getDescendant("collectButton")->dispatchEvent(std::make_shared<MouseEvent>(MouseEvent::CLICK));
    EXPECT_TRUE(consoleHas(PartyListScreen::COLLECT_WARNING));
    EXPECT_FALSE(screen->showingCollect());
    EXPECT_TRUE(screen->scrollContainer()->visible());
}

TEST_F(PartyListScreenTest, APartyThatEndsMovesToTheEndedSectionWithinASecond) {
    setFlag("firstPartyClicked");
    setFlag("seenPartyFilters");
    displayOnly("rock");
    show({{"a", party("a", {{"endTime", NOW + 1}, {"completeTime", NOW + 60}})}, {"b", party("b")}});
    EXPECT_EQ(barText("liveNowBar"), "PARTY_LIVE_NOW_NUMBER{num=2}");
    EXPECT_FALSE(barShown("collectingResultsBar"));
    TimeUtil::setServerTime(NOW + 2);
    loop().advance(1001);
    EXPECT_EQ(barText("liveNowBar"), "PARTY_LIVE_NOW_NUMBER{num=1}");
    EXPECT_TRUE(barShown("collectingResultsBar"));
    EXPECT_EQ(barText("collectingResultsBar"), "PARTY_ENDED_NUMBER{num=1}");
}

TEST_F(PartyListScreenTest, ALayoutAskedForDuringTheTipRunsAfterItAndTheFlagIsSetAtItsEnd) {
    setFlag("firstPartyClicked");
    displayOnly("rock");
    show({{"a", party("a")}});
    ASSERT_TRUE(screen->firstDataSet()->isComplete());
    ASSERT_TRUE(screen->tooltip()) << "the tip waits for the first data set";
    auto p = std::make_shared<Party>("c");
    p->updateWithObject(party("c"));
    auto q = std::make_shared<Party>("d");
    q->updateWithObject(party("d"));
    screen->setData({p, q}, 0);
    EXPECT_EQ(barText("liveNowBar"), "PARTY_LIVE_NOW_NUMBER{num=1}") << "deferred behind the tip";
    EXPECT_FALSE(proxy().currentUser()->hasFlag("seenPartyFilters"));
    loop().advance(8000);
    EXPECT_FALSE(screen->tooltip());
    EXPECT_TRUE(proxy().currentUser()->hasFlag("seenPartyFilters"));
    EXPECT_EQ(barText("liveNowBar"), "PARTY_LIVE_NOW_NUMBER{num=2}");
}

TEST_F(PartyListScreenTest, TheFirstTimeLeaguePopupAboveBronzeTakesTheTipsPlace) {
    setFlag("firstPartyClicked");
    displayOnly("rock");
    service().processLevelAndXP(Value::object({{"level", 7}}));
    show({{"a", party("a")}});
    ASSERT_TRUE(recordingPopup());
    EXPECT_EQ(recordingPopup()->className, "FirstTimeLeaguePopup");
    EXPECT_TRUE(screen->firstDataSet()->isComplete());
    EXPECT_FALSE(screen->tooltip()) << "no tip on the showing with the popup";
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
    fakes.push->partyNotifications = true;
    screen->rows()[0]->sprite()->getChildByName("notificationToggle")->dispatchEvent(
        std::make_shared<MouseEvent>(MouseEvent::CLICK));
    loop().flush();
    EXPECT_EQ(user->partyTypesToNotify(), (std::vector<std::string>{"rock"}));
    EXPECT_EQ(screen->rows()[0]->sprite()->getDescendantAs<MovieClip>("notificationToggle")->currentFrame(), 1);
}

}  // namespace
}  // namespace qx
