#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/log/ErrorType.h"
#include "core/native/NativeServiceRegistry.h"
#include "support/FakeNativeServices.h"
#include "support/FakePlaybackCategorySetter.h"
#include "support/FakeShopController.h"
#include "support/RecordingScreen.h"
#include "ui/MobileUIUtils.h"
#include "ui/PlaybackCategories.h"
#include "ui/navigation/ScreenManagerFixture.h"
#include "ui/screens/transitions/ScreenAnimator.h"

namespace qx::test {
namespace {

// Two empty types are enough: they are described as [object Model] and [object OtherModel], so
// swapped arguments show up in the compared text.
struct Model : Object {};
struct OtherModel : Object {};

// Makes a new object on each call, so tests compare these values by description and not by
// identity.
Value model() { return Value(std::static_pointer_cast<Object>(std::make_shared<Model>())); }
Value otherModel() { return Value(std::static_pointer_cast<Object>(std::make_shared<OtherModel>())); }

// Every class the screen entries build, and the shop tabs among them.
const std::vector<std::string> SCREEN_MANAGER_SCREEN_ENTRIES_SCREEN_CLASSES = {
    "PickAPlaylistScreen", "VipPickAPlaylistScreen", "QuizScreen", "ResultScreen", "MasteryRaceScreen",
    "ResetWeeklyScoreAnimation", "VipFeedbackScreen", "CreateGameScreen", "NewChallengeDetailsScreen",
    "BestMatchesScreen", "BestMatchesInterstitial", "EmailUsernameInputScreen", "FriendsListScreen",
    "SelectMultipleFacebookFriendsScreen", "PreviousOpponentsScreen", "PlaylistBrowseScreen", "CategorySubListScreen",
    "CategoryViewScreen", "CategoryPlaylistsListView", "PlaylistListScreen", "SelectPlaylistRegionScreen",
    "OwnedPlaylistViewScreen", "SavedPlaylistsScreen", "PlaylistInfoScreen", "PlaylistSongInfoScreen",
    "PlaylistMasteryRewardScreen", "MasteryRaceLeaderboardScreen", "SettingsScreen", "AccountSettingsScreen",
    "ChangePasswordScreen", "ChangeEmailScreen", "ChangeUsernameScreen", "ValidateEmailScreen", "LegalTermsScreen",
    "SelectLocaleScreen", "NotificationsSettings", "GameSettings", "PrivacySettings", "BlockedListScreen",
    "ProfileScreen", "EditProfileScreen", "BigProfilePictureScreen", "MusicCompatibilityScreen", "LikedSongScreen",
    "CurrentOpponentsScreen", "CurrentBadgesScreen", "MasteredPlaylistsScreen", "AchievementsScreen",
    "ReportUserScreen", "ChatScreen", "ChatOptionsScreen", "StatsScreen", "BigPictureScreen", "SongDetailScreen",
    "SocialFeatureConcertDetailsScreen", "ReportSongScreen", "SocialFeaturesFriendSelectorScreen", "TestInterstitial",
    "TestOtherScreen"};
// Kept apart from the list above because these are registered with the shop base marker, which
// makes the manager treat them as tabs of one shop.
const std::vector<std::string> SHOP_TABS = {"ShopPlaylistScreen", "ShopCoinsScreen", "ShopPowerupsScreen",
                                            "ShopTicketsScreen", "ShopVipScreen"};

// The kinds of current screen that the entries choose by.
enum Kind { HOME, SHOP_TAB, RESULT, INTERSTITIAL, OTHER };
// Indexed by Kind, so the order must match the enum, as must the order of EntryCase::outcomes.
constexpr std::array<const char*, 5> KIND_NAMES = {"home", "shop tab", "result", "interstitial", "other"};

class ScreenEntriesTest : public ScreenManagerFixture {
protected:
    ScreenEntriesTest() {
        auto* shopBase = standIns.marker("BaseShopScreen");
        auto* interstitialBase = standIns.marker("InterstitialScreen");
        // Only TestInterstitial gets the interstitial marker. BestMatchesInterstitial is
        // registered without it, since the tests need it only as a forwarding target.
        for (const auto& name : SCREEN_MANAGER_SCREEN_ENTRIES_SCREEN_CLASSES)
            standIns.screen(name, name == "TestInterstitial" ? std::vector{interstitialBase}
                                                              : std::vector<const std::type_info*>{});
        for (const auto& name : SHOP_TABS) standIns.screen(name, {shopBase});
        standIns.shopPopupController();
        services.emplace();
        registry = services->registry();
    }

    // Makes a screen of that kind current, by a cut, with an empty history.
    void startFrom(Kind kind) {
        // The old manager is destroyed before the new one is built. Assigning over it directly
        // would construct the second manager while the first was still attached to the same stage.
        manager.reset();
        manager = std::make_unique<ScreenManager>(stage);
        ScreenManager::ScreenPtr start;
        switch (kind) {
            case HOME: start = std::make_shared<TestHomeScreen>(); break;
            // The coins tab stands for the whole shop, so an entry that opens that same tab finds
            // it already current in this column.
            case SHOP_TAB: start = ScreenStandIns::make("ShopCoinsScreen"); break;
            case RESULT: start = ScreenStandIns::make("ResultScreen"); break;
            case INTERSTITIAL: start = ScreenStandIns::make("TestInterstitial"); break;
            case OTHER: start = ScreenStandIns::make("TestOtherScreen"); break;
        }
        // With the keep flag false and a cut, the start screen is in place at once and nothing
        // enters the history, as the two assertions confirm.
        manager->setCurrentScreen(start, false, ScreenAnimator::TRANSITION_CUT);
        ASSERT_EQ(manager->getCurrentScreen(), start);
        ASSERT_EQ(manager->historySize(), 0u);
    }
    // Null when the current screen is not a recording one, so callers that cannot be sure check it
    // before use.
    std::shared_ptr<RecordingScreen> current() {
        return std::dynamic_pointer_cast<RecordingScreen>(manager->getCurrentScreen());
    }
    // Shows a recording screen of that class over the current one, kept, by a cut.
    std::shared_ptr<RecordingScreen> push(const std::string& className, bool keep = true) {
        // With keep false the screen that was current is dropped instead of entering the history.
        auto screen = ScreenStandIns::make(className);
        manager->setCurrentScreen(screen, keep, ScreenAnimator::TRANSITION_CUT);
        return screen;
    }

    ScreenStandIns standIns;
    std::optional<FakeNativeServices> services;
    NativeServiceRegistryPtr registry;
};

// One row of the entry table: what to call, which class and arguments it must produce, and how the
// change must look from each kind of start.
struct EntryCase {
    const char* entry;
    // Takes the manager as a parameter because startFrom replaces it for each kind; a captured
    // pointer would refer to a destroyed one.
    std::function<void(ScreenManager&)> call;
    const char* className;
    // The constructor arguments as describeValues joins them, with commas and without spaces, so
    // optional arguments left at their defaults appear here too.
    const char* arguments;
    // Per current kind (home, shop tab, result, interstitial, other): "y" or "n" for whether
    // the history kept the previous screen, then the transition; "-" when the change is ignored.
    std::array<const char*, 5> outcomes;
    // Written to the host before the call, since the same entry can build a different class for a
    // VIP user.
    bool vip = false;
};

// For entries whose outcome does not depend on the current screen.
#define ALL(o) {o, o, o, o, o}
// For entries that ask not to keep the previous screen: home is kept regardless. The # turns the
// number into text that joins its neighbour, so NOT_KEPT(1) gives "y1", "n1", "n1", "n1", "n1".
#define NOT_KEPT(t) {"y" #t, "n" #t, "n" #t, "n" #t, "n" #t}

TEST_F(ScreenEntriesTest, EveryShowEntryBuildsItsClassWithItsKeepFlagAndTransition) {
    // One future serves several rows, because the table checks only that it is passed on, by its
    // description.
    auto future = std::make_shared<TriggerFuture>();
    // Take showShopScreen, {"y2", "n0", "y1", "y1", "y1"}: from home, home is kept and the change
    // is a slide (2); from a shop tab, the tab is replaced by a cut (0); from the rest, the screen
    // is kept with transition 1. A "-" marks a screen of the same class already current, as with
    // showResultScreen from a result or showCashScreen from the coins tab. showVipShop drops an
    // interstitial ("n1") unless asked to keep it ("y1").
    const std::vector<EntryCase> cases = {
        {"showSelectGenreScreen(true)", [](ScreenManager& m) { m.showSelectGenreScreen(true, model()); },
         "PickAPlaylistScreen", "true", ALL("y1")},
        {"showSelectGenreScreen(false)", [](ScreenManager& m) { m.showSelectGenreScreen(false, model()); },
         "PickAPlaylistScreen", "false", NOT_KEPT(1)},
        {"showSelectGenreScreen VIP", [](ScreenManager& m) { m.showSelectGenreScreen(true, model()); },
         "VipPickAPlaylistScreen", "true,[object Model]", ALL("y1"), true},
        {"showQuizLoadingScreen", [](ScreenManager& m) { m.showQuizLoadingScreen(model(), "rock", true, false, true); },
         "QuizScreen", "[object Model],rock,true,false,true", {"y2", "y1", "y0", "y1", "y1"}},
        {"showResultScreen",
         [](ScreenManager& m) { m.showResultScreen(model(), Value::object({}), true, false); }, "ResultScreen",
         "[object Model],[object Object],true,false,false", {"y0", "n0", "-", "n0", "n0"}},
        {"showMasterRace", [&](ScreenManager& m) { m.showMasterRace(model(), future); }, "MasteryRaceScreen",
         "[object Model],[object TriggerFuture]", NOT_KEPT(0)},
        {"showResetWeeklyScoreAnimation", [](ScreenManager& m) { EXPECT_TRUE(m.showResetWeeklyScoreAnimation()); },
         "ResetWeeklyScoreAnimation", "", NOT_KEPT(0)},
        {"showVipFeedbackScreen", [](ScreenManager& m) { m.showVipFeedbackScreen(); }, "VipFeedbackScreen", "",
         NOT_KEPT(2)},
        {"showCreateGameScreen", [](ScreenManager& m) { m.showCreateGameScreen(); }, "CreateGameScreen", "",
         {"y2", "y1", "y1", "y1", "y1"}},
        {"showNewChallengeDetailsScreen",
         [](ScreenManager& m) { m.showNewChallengeDetailsScreen(model(), otherModel(), true); },
         "NewChallengeDetailsScreen", "[object Model],[object OtherModel],true", {"y2", "y1", "y1", "y1", "y1"}},
        {"showBestMatchesScreen", [](ScreenManager& m) { m.showBestMatchesScreen(Value::list({"m1"}), 2); },
         "BestMatchesScreen", "m1,2", ALL("y1")},
        {"showEmailUsernameInputScreen", [](ScreenManager& m) { m.showEmailUsernameInputScreen(); },
         "EmailUsernameInputScreen", "", ALL("y1")},
        {"showFriendListScreen", [](ScreenManager& m) { m.showFriendListScreen(); }, "FriendsListScreen", "", ALL("y1")},
        {"showSelectMultipleFacebookFriends", [](ScreenManager& m) { EXPECT_TRUE(m.showSelectMultipleFacebookFriends()); },
         "SelectMultipleFacebookFriendsScreen", "", ALL("y0")},
        {"showPreviousOpponentsScreen", [](ScreenManager& m) { EXPECT_TRUE(m.showPreviousOpponentsScreen()); },
         "PreviousOpponentsScreen", "", ALL("y1")},
        {"showShopScreen", [](ScreenManager& m) { m.showShopScreen(Value("t"), true); }, "ShopPlaylistScreen", "t,true",
         {"y2", "n0", "y1", "y1", "y1"}},
        {"showCashScreen", [](ScreenManager& m) { m.showCashScreen(Value("s")); }, "ShopCoinsScreen", "s",
         {"y2", "-", "y0", "y0", "y0"}},
        {"showPowerUpsScreen", [](ScreenManager& m) { m.showPowerUpsScreen(Value("s")); }, "ShopPowerupsScreen", "s",
         {"y0", "n0", "y0", "y0", "y0"}},
        {"showTicketsScreen", [](ScreenManager& m) { m.showTicketsScreen(Value("s")); }, "ShopTicketsScreen", "s",
         {"y0", "n0", "y0", "y0", "y0"}},
        {"showVipShop", [](ScreenManager& m) { m.showVipShop(Value("s")); }, "ShopVipScreen", "s,false",
         {"y2", "n0", "y1", "n1", "y1"}},
        {"showVipShop(keepPrevious)", [](ScreenManager& m) { m.showVipShop(Value("s"), true, true); }, "ShopVipScreen",
         "s,true", {"y2", "y0", "y1", "y1", "y1"}},
        {"showPlaylistBrowseScreen", [](ScreenManager& m) { m.showPlaylistBrowseScreen(Value("s")); },
         "PlaylistBrowseScreen", "s", ALL("y1")},
        {"showCategorySubListScreen", [](ScreenManager& m) { m.showCategorySubListScreen(model(), Value("s")); },
         "CategorySubListScreen", "[object Model],s", ALL("y1")},
        {"showCategoryViewScreen", [](ScreenManager& m) { m.showCategoryViewScreen(model(), Value("s")); },
         "CategoryViewScreen", "[object Model],s", ALL("y1")},
        {"showCategoryPlaylistsListViewScreen",
         [](ScreenManager& m) { m.showCategoryPlaylistsListViewScreen(model(), Value("s")); },
         "CategoryPlaylistsListView", "[object Model],s", ALL("y1")},
        {"showPlaylistListViewScreen",
         [](ScreenManager& m) { m.showPlaylistListViewScreen(Value::list({"p1"}), "name", Value("s"), Value("d")); },
         "PlaylistListScreen", "p1,name,s,d", ALL("y1")},
        {"showPlaylistRegionScreen", [](ScreenManager& m) { m.showPlaylistRegionScreen(); },
         "SelectPlaylistRegionScreen", "", ALL("y0")},
        {"showOwnedPlaylistsScreen", [](ScreenManager& m) { m.showOwnedPlaylistsScreen(Value("p1")); },
         "OwnedPlaylistViewScreen", "p1", ALL("y1")},
        {"showSavedPlaylistsScreen", [](ScreenManager& m) { m.showSavedPlaylistsScreen(true); }, "SavedPlaylistsScreen",
         "true", ALL("y1")},
        {"showPlaylistInfo",
         [](ScreenManager& m) { m.showPlaylistInfo(Value("g1"), Value("ref"), Value("disc"), true, model()); },
         "PlaylistInfoScreen", "g1,ref,disc,[object Model]", ALL("y1")},
        {"showPlaylistSongInfo", [](ScreenManager& m) { m.showPlaylistSongInfo(model()); }, "PlaylistSongInfoScreen",
         "[object Model]", ALL("y1")},
        {"showPlaylistMasteryRewards", [](ScreenManager& m) { m.showPlaylistMasteryRewards(model()); },
         "PlaylistMasteryRewardScreen", "[object Model]", ALL("y1")},
        {"showPlaylistMasteryLeaderboard",
         [](ScreenManager& m) { m.showPlaylistMasteryLeaderboard(model(), otherModel()); },
         "MasteryRaceLeaderboardScreen", "[object OtherModel],[object Model],false", ALL("y1")},
        {"showSettingsScreen", [](ScreenManager& m) { m.showSettingsScreen(); }, "SettingsScreen", "", ALL("y2")},
        {"showAccountSettingsScreen", [](ScreenManager& m) { m.showAccountSettingsScreen(model()); },
         "AccountSettingsScreen", "[object Model]", ALL("y1")},
        {"showChangePasswordScreen", [](ScreenManager& m) { m.showChangePasswordScreen(); }, "ChangePasswordScreen", "",
         ALL("y1")},
        {"showChangeEmailScreen", [](ScreenManager& m) { m.showChangeEmailScreen(); }, "ChangeEmailScreen", "",
         ALL("y1")},
        {"showChangeUsername", [](ScreenManager& m) { m.showChangeUsername(); }, "ChangeUsernameScreen", "", ALL("y1")},
        {"showValidateEmailScreen()", [](ScreenManager& m) { m.showValidateEmailScreen(); }, "ValidateEmailScreen", "",
         ALL("y1")},
        {"showValidateEmailScreen(false)", [](ScreenManager& m) { m.showValidateEmailScreen(false); },
         "ValidateEmailScreen", "", NOT_KEPT(1)},
        {"showLegalTermsScreen", [](ScreenManager& m) { m.showLegalTermsScreen(); }, "LegalTermsScreen", "", ALL("y1")},
        {"showSelectLocaleScreen", [](ScreenManager& m) { m.showSelectLocaleScreen(); }, "SelectLocaleScreen", "",
         ALL("y1")},
        {"showNotificationsSettings", [](ScreenManager& m) { m.showNotificationsSettings(); }, "NotificationsSettings",
         "", ALL("y1")},
        {"showGameSettings", [](ScreenManager& m) { m.showGameSettings(model()); }, "GameSettings", "[object Model]",
         ALL("y1")},
        {"showPrivacySettings", [&](ScreenManager& m) { m.showPrivacySettings(model(), future); }, "PrivacySettings",
         "[object Model],[object TriggerFuture]", ALL("y1")},
        {"showBlockedUser", [&](ScreenManager& m) { m.showBlockedUser(future); }, "BlockedListScreen",
         "[object TriggerFuture]", ALL("y1")},
        {"showProfileScreen", [](ScreenManager& m) { m.showProfileScreen(Value("p1"), model()); }, "ProfileScreen",
         "[object Model],null,false", {"y2", "y1", "y1", "y1", "y1"}},
        {"showEditProfileScreen", [](ScreenManager& m) { m.showEditProfileScreen(model(), otherModel(), model()); },
         "EditProfileScreen", "[object Model],[object OtherModel],[object Model]", ALL("y1")},
        {"showProfileBigPicture",
         [](ScreenManager& m) { m.showProfileBigPicture(Value("fb"), Value("u1"), Value(), Value()); },
         "BigProfilePictureScreen", "fb,u1,null,null", ALL("y0")},
        {"showMusicCompatibilityScreen", [](ScreenManager& m) { m.showMusicCompatibilityScreen(Value("p1")); },
         "MusicCompatibilityScreen", "p1", ALL("y1")},
        {"showLikedSongScreen", [](ScreenManager& m) { m.showLikedSongScreen(Value("p1")); }, "LikedSongScreen", "p1",
         ALL("y1")},
        {"showCurrentOpponentsScreen", [](ScreenManager& m) { m.showCurrentOpponentsScreen(Value("p1")); },
         "CurrentOpponentsScreen", "", ALL("y1")},
        {"showBadgeScreen", [](ScreenManager& m) { m.showBadgeScreen(Value("p1")); }, "CurrentBadgesScreen", "",
         ALL("y1")},
        {"showMasteredPlaylists", [](ScreenManager& m) { m.showMasteredPlaylists(model()); }, "MasteredPlaylistsScreen",
         "[object Model]", ALL("y1")},
        {"showAchievements", [](ScreenManager& m) { m.showAchievements(Value("p1")); }, "AchievementsScreen", "p1",
         ALL("y2")},
        {"showReportUserScreen", [](ScreenManager& m) { m.showReportUserScreen(model(), Value("p1")); },
         "ReportUserScreen", "[object Model],p1", ALL("y1")},
        {"showChatScreen", [](ScreenManager& m) { m.showChatScreen(model(), otherModel()); }, "ChatScreen",
         "[object Model],[object OtherModel],null", ALL("y1")},
        {"showChatOptionsScreen", [](ScreenManager& m) { EXPECT_TRUE(m.showChatOptionsScreen(model(), Value("c"))); },
         "ChatOptionsScreen", "[object Model],c", ALL("y1")},
        {"showStatsScreen", [](ScreenManager& m) { m.showStatsScreen(model(), otherModel()); }, "StatsScreen",
         "[object Model],[object OtherModel]", ALL("y1")},
        {"showBigChatImage", [](ScreenManager& m) { m.showBigChatImage(Value("url")); }, "BigPictureScreen",
         "url,null,null,null,null,null", ALL("y0")},
        {"showPreloadedImage", [](ScreenManager& m) { m.showPreloadedImage(model(), Value("tag"), Value("close")); },
         "BigPictureScreen", "null,tag,close,null,null,null", ALL("y0")},
        {"showSongDetailScreen", [](ScreenManager& m) { m.showSongDetailScreen(model()); }, "SongDetailScreen",
         "[object Model],true,null,true,null", ALL("y1")},
        {"showArtistEventDetailsScreen", [](ScreenManager& m) { m.showArtistEventDetailsScreen(model(), [] {}); },
         "SocialFeatureConcertDetailsScreen", "[object Model]", ALL("y1")},
        {"showReportSongScreen", [](ScreenManager& m) { m.showReportSongScreen(model()); }, "ReportSongScreen",
         "[object Model],null", ALL("y1")},
    };
    for (const auto& c : cases) {
        // Set for every row, so the VIP row does not affect those after it. With the flag,
        // showSelectGenreScreen(true, ...) builds VipPickAPlaylistScreen with the model added;
        // without it, PickAPlaylistScreen with only the flag.
        host.currentUserVip = c.vip;
        // Counts through the enum as integers, which relies on HOME being first, OTHER last and no
        // gaps between them.
        for (int kind = HOME; kind <= OTHER; ++kind) {
            SCOPED_TRACE(std::string(c.entry) + " from " + KIND_NAMES[kind]);
            startFrom(static_cast<Kind>(kind));
            // Read after startFrom, because the start screen is new for each round.
            const auto before = manager->getCurrentScreen();
            c.call(*manager);
            const std::string expected = c.outcomes[kind];
            if (expected == "-") {
                // An ignored change must leave the very same instance, not another screen of the
                // same class.
                EXPECT_EQ(manager->getCurrentScreen(), before);
                continue;
            }
            auto built = current();
            // Catches both a current screen that does not record and an entry that changed
            // nothing. Failing here ends the whole test, because the checks below use the pointer.
            ASSERT_TRUE(built && built != before);
            EXPECT_EQ(built->className, c.className);
            EXPECT_EQ(describeValues(built->arguments), c.arguments);
            // Kept means that the history holds one entry and that entry is the start screen;
            // anything else reads as "n". A kept screen with transition 2 gives "y2".
            const bool kept = manager->historySize() == 1 && manager->getPreviousScreen() == before;
            EXPECT_EQ(std::string(kept ? "y" : "n") + std::to_string(manager->screenAnimator().transition()), expected);
        }
    }
}

// Starting a quiz trims the history so that going back leads through the screen the quiz was
// started from and then straight home.
TEST_F(ScreenEntriesTest, QuizLoadingClearsTheHistoryToHomeAndPushesFromThePlaylistChoice) {
    startFrom(HOME);
    const auto home = manager->getCurrentScreen();
    push("TestOtherScreen");
    push("CreateGameScreen");
    auto pick = push("PickAPlaylistScreen");
    // The history is now home, TestOtherScreen, CreateGameScreen, with the playlist choice
    // current.
    ASSERT_EQ(manager->historySize(), 3u);
    auto quiz = manager->showQuizLoadingScreen(model(), "rock");
    EXPECT_EQ(manager->getCurrentScreen(), quiz);
    EXPECT_EQ(manager->screenAnimator().transition(), ScreenAnimator::TRANSITION_PUSH);
    // The two screens in the middle are gone: the history is home, then the playlist choice. Going
    // back twice below confirms both the entries and their order.
    ASSERT_EQ(manager->historySize(), 2u);
    manager->showPreviousScreen();
    EXPECT_EQ(manager->getCurrentScreen(), pick);
    manager->showPreviousScreen();
    EXPECT_EQ(manager->getCurrentScreen(), home);

    // Without home below, only the screen that was current stays.
    startFrom(OTHER);
    // The history holds TestOtherScreen and CreateGameScreen is current. The quiz drops the first
    // and keeps the second, so the size stays at 1.
    push("CreateGameScreen");
    manager->showQuizLoadingScreen(model(), "rock");
    EXPECT_EQ(manager->historySize(), 1u);
}

TEST_F(ScreenEntriesTest, QuizLoadingReturnsTheUnshownScreenWhenIgnored) {
    startFrom(OTHER);
    auto first = manager->showQuizLoadingScreen(model(), "rock");
    // A quiz is already current, so this change is ignored, yet a newly built screen is still
    // returned. A result that is not null therefore does not mean that the screen is showing.
    auto second = manager->showQuizLoadingScreen(model(), "pop");
    ASSERT_TRUE(first && second);
    EXPECT_NE(first, second);
    EXPECT_EQ(manager->getCurrentScreen(), first);
}

TEST_F(ScreenEntriesTest, PlayAndResultEntriesSwitchTheAudioTwoFramesLaterOnIOSOnly) {
    FakePlaybackCategorySetter setter;
    // The setter is a local object passed by pointer, so the test passes null at its end, before
    // the setter goes away.
    MobileUIUtils::init(&setter);
    for (const char* profile : {"iphone", "android"}) {
        SCOPED_TRACE(profile);
        // The profile is set before startFrom, so the manager is also built under it.
        DeviceProfileScope scope(profile);
        setter.modes.clear();
        const bool ios = std::string(profile) == "iphone";
        startFrom(OTHER);
        manager->showQuizLoadingScreen(model(), "rock");
        // Two steps of 17 show the delay: nothing is set after the first, and on the iPhone
        // profile the media mode arrives with the second. The later advance of 34 covers both
        // steps at once.
        loop().advance(17);
        EXPECT_TRUE(setter.modes.empty());
        loop().advance(17);
        EXPECT_EQ(setter.modes, ios ? std::vector<int>{PlaybackCategories::PLAYBACK_MODE_MEDIA} : std::vector<int>{});
        // Removes the quiz's mode, so the comparison after the result screen sees only the ambient
        // one.
        setter.modes.clear();
        manager->showResultScreen(model(), Value(), false, false);
        loop().advance(34);
        EXPECT_EQ(setter.modes, ios ? std::vector<int>{PlaybackCategories::PLAYBACK_MODE_AMBIENT} : std::vector<int>{});
    }
    MobileUIUtils::init(nullptr);
}

// A viewer is a screen with a future. The manager goes back once that future settles, whether it
// was completed or failed.
TEST_F(ScreenEntriesTest, ViewersGoBackWhenTheirFutureSettlesEitherWay) {
    for (bool confirm : {true, false}) {
        SCOPED_TRACE(confirm ? "confirmed" : "cancelled");
        startFrom(OTHER);
        const auto before = manager->getCurrentScreen();
        FuturePtr result = manager->showBigChatImage(Value("url"));
        auto viewer = current();
        ASSERT_TRUE(viewer);
        // The caller receives the viewer's own future, so settling it informs the caller and
        // closes the viewer together.
        EXPECT_EQ(result, viewer->viewerResult);
        if (confirm)
            viewer->viewerResult->complete(Value(true));
        else
            viewer->viewerResult->fail(Value("cancel"));
        EXPECT_EQ(manager->getCurrentScreen(), before);
    }
    // The preloaded picture is handed to the viewer once it is current.
    startFrom(OTHER);
    manager->showPreloadedImage(Value("bitmap"));
    EXPECT_EQ(current()->calls, std::vector<std::string>{"setBitmapData(bitmap)"});
    // The profile picture viewer goes back too.
    startFrom(OTHER);
    const auto before = manager->getCurrentScreen();
    manager->showProfileBigPicture(Value("fb"), Value("u1"), Value(), Value());
    current()->viewerResult->fail(Value("cancel"));
    EXPECT_EQ(manager->getCurrentScreen(), before);
}

// Destroying a viewer fails its future, which is also the signal to go back, so the manager must
// act on it only while the viewer is still current.
TEST_F(ScreenEntriesTest, AViewerLeftByAnotherChangeDoesNotGoBackWhenDestroyed) {
    startFrom(OTHER);
    // Puts a screen into the history below the viewer, so an unwanted step back would have
    // somewhere to go and would be noticed.
    push("ChatScreen");
    manager->showBigChatImage(Value("url"));
    auto viewer = current();
    // Replaces the viewer without keeping it, which leaves the history at TestOtherScreen and
    // ChatScreen.
    auto settings = push("SettingsScreen", false);
    viewer->destroy();
    EXPECT_TRUE(viewer->viewerResult->isFailure());
    EXPECT_EQ(manager->getCurrentScreen(), settings);
}

// A second request for song details updates the current screen instead of stacking another one, so
// going back does not pass through each song viewed.
TEST_F(ScreenEntriesTest, SongDetailsAlreadyCurrentShowTheNewSongInPlace) {
    startFrom(OTHER);
    auto details = manager->showSongDetailScreen(Value("song1"));
    const auto history = manager->historySize();
    // The remaining arguments differ from the defaults, yet the recorded calls show a single
    // update with just the song.
    auto again = manager->showSongDetailScreen(Value("song2"), false, Value("list"), false, [] {});
    EXPECT_EQ(again, details);
    EXPECT_EQ(manager->getCurrentScreen(), details);
    EXPECT_EQ(manager->historySize(), history);
    EXPECT_EQ(current()->calls, std::vector<std::string>{"updateContent(song2)"});
}

TEST_F(ScreenEntriesTest, EntriesPassDetailsToTheScreenBeforeItIsShown) {
    // Is passed to nobody: existing during the test is enough for it to receive the controller
    // calls.
    FakeShopController shop;
    startFrom(OTHER);
    // With a profile given, the details go to the screen through a setter and the shop controller
    // refreshes the playlists' status. The call below without a profile makes no setter call.
    manager->showOwnedPlaylistsScreen(Value("p1"), model(), true, false);
    EXPECT_EQ(current()->calls, std::vector<std::string>{"setProfileDetails([object Model],true,false)"});
    EXPECT_EQ(shop.calls, std::vector<std::string>{"ShopController.updatePlaylistsStatusBasedOnUserProfile"});
    startFrom(OTHER);
    manager->showOwnedPlaylistsScreen(Value("p1"));
    EXPECT_TRUE(current()->calls.empty());
    startFrom(OTHER);
    // With no profile object, the id is handed over by setProfileId. The table above covers the
    // other case, where the object is a constructor argument.
    manager->showProfileScreen(Value("p1"));
    EXPECT_EQ(current()->calls, std::vector<std::string>{"setProfileId(p1)"});
    // These two screens get the id through a setter, which is why their rows in the table list no
    // constructor arguments.
    for (const char* className : {"CurrentOpponentsScreen", "CurrentBadgesScreen"}) {
        startFrom(OTHER);
        if (std::string(className) == "CurrentOpponentsScreen")
            manager->showCurrentOpponentsScreen(Value("p2"));
        else
            manager->showBadgeScreen(Value("p2"));
        EXPECT_EQ(current()->calls, std::vector<std::string>{"setProfileDetails(p2)"}) << className;
    }
    startFrom(OTHER);
    int closed = 0;
    manager->showArtistEventDetailsScreen(model(), [&] { ++closed; });
    // The callback is stored on the screen and is not among its constructor arguments. It is
    // checked first because calling an empty std::function throws.
    ASSERT_TRUE(current()->closeCallback);
    current()->closeCallback();
    EXPECT_EQ(closed, 1);
    startFrom(OTHER);
    auto selection = manager->showSelectMultipleFacebookFriends();
    ASSERT_TRUE(selection);
    // The returned pointer refers to a member of the current screen, not to a copy, so what the
    // screen does with it is visible to the caller.
    EXPECT_EQ(selection.get(), &current()->selectionDone);
}

TEST_F(ScreenEntriesTest, TicketsTabPreloadsAVideoAlsoWhenIgnored) {
    startFrom(OTHER);
    manager->showTicketsScreen(Value("s"));
    // The tickets tab is already current, so the screen change is ignored, but the video is
    // requested again: two calls, two requests.
    manager->showTicketsScreen(Value("s"));
    EXPECT_EQ(services->videoService->loadRequests, 2);
}

// One row of the forwarder table. The call is made twice, first with the target current and then
// with another screen over it.
struct ForwarderCase {
    const char* forwarder;
    // A forwarder may appear with several classes, because it picks the method to call by the
    // class of the current screen.
    const char* currentClass;
    std::function<void(ScreenManager&)> call;
    const char* calls;
};

TEST_F(ScreenEntriesTest, ForwardersReachOnlyTheirCurrentScreen) {
    // The same call can have different effects: with "all" and "available", updateBestMatchesList
    // gives the first to BestMatchesScreen and the second to BestMatchesInterstitial.
    // updateFriendsList reaches three classes through three methods, and its two callbacks are
    // recorded as selection and close, or as none when left out.
    const std::vector<ForwarderCase> cases = {
        {"updateBestMatchesList", "BestMatchesScreen",
         [](ScreenManager& m) { m.updateBestMatchesList(Value("all"), Value("available")); }, "updateBestMatchesList(all)"},
        {"updateBestMatchesList", "BestMatchesInterstitial",
         [](ScreenManager& m) { m.updateBestMatchesList(Value("all"), Value("available")); },
         "updateBestMatchesList(available)"},
        {"updateFriendsList", "FriendsListScreen", [](ScreenManager& m) { m.updateFriendsList(Value("f")); }, "update(f)"},
        {"updateFriendsList", "SelectMultipleFacebookFriendsScreen",
         [](ScreenManager& m) { m.updateFriendsList(Value("f")); }, "loadFriends(f)"},
        {"updateFriendsList", "SocialFeaturesFriendSelectorScreen",
         [](ScreenManager& m) { m.updateFriendsList(Value("f"), [](const Value&) {}, [] {}); },
         "setFriends(f,selection,close)"},
        {"updateFriendsList", "SocialFeaturesFriendSelectorScreen", [](ScreenManager& m) { m.updateFriendsList(Value("f")); },
         "setFriends(f,none,none)"},
        {"updateCashList", "ShopCoinsScreen", [](ScreenManager& m) { m.updateCashList(Value("c")); },
         "updateCashList(c)"},
        {"updateTicketsList", "ShopTicketsScreen", [](ScreenManager& m) { m.updateTicketsList(Value("t")); },
         "updateTicketsList(t)"},
        {"updatePowerUpList", "ShopPowerupsScreen", [](ScreenManager& m) { m.updatePowerUpList(Value("p")); },
         "updatePowerupsList(p)"},
        {"updatePlaylistInfoWithDetails", "PlaylistInfoScreen",
         [](ScreenManager& m) { m.updatePlaylistInfoWithDetails(Value("g"), Value("r")); }, "updateWithPlaylist(g,r)"},
        {"setPlaylistActivationState", "PlaylistInfoScreen",
         [](ScreenManager& m) { m.setPlaylistActivationState(true); }, "displayActivationState(true)"},
        {"hasBoughtPlaylist", "PlaylistInfoScreen", [](ScreenManager& m) { m.hasBoughtPlaylist(Value("g")); },
         "hasBoughtPlaylist(g)"},
        {"showAchievementsList", "AchievementsScreen", [](ScreenManager& m) { m.showAchievementsList(Value("a")); },
         "setAchievementsList(a)"},
        {"updateOpponentListScreen", "CurrentOpponentsScreen",
         [](ScreenManager& m) { m.updateOpponentListScreen(Value("o")); }, "update(o)"},
        {"updateLikedSongs", "LikedSongScreen", [](ScreenManager& m) { m.updateLikedSongs(); }, "onLikedSongsUpdated()"},
        {"updateLikedSongs", "MusicCompatibilityScreen", [](ScreenManager& m) { m.updateLikedSongs(); },
         "onLikedSongsUpdated()"},
        {"updateChatScreen", "ChatScreen", [](ScreenManager& m) { m.updateChatScreen(Value("m"), true, false); },
         "updateChatScreen(m,true,false)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.forwarder) + " over " + c.currentClass);
        startFrom(OTHER);
        auto target = push(c.currentClass);
        c.call(*manager);
        // Comparing the whole list also rules out a second call or an unrelated one.
        EXPECT_EQ(target->calls, std::vector<std::string>{c.calls});
        // A screen of any other class, with the target under it in the history, hears nothing.
        push("TestOtherScreen");
        // Cleared after the push, so calls recorded earlier cannot be taken for a forward.
        target->calls.clear();
        c.call(*manager);
        EXPECT_TRUE(target->calls.empty());
        // The covering screen must stay untouched too, so data for one class does not end up in
        // another.
        EXPECT_TRUE(current()->calls.empty());
    }
    startFrom(OTHER);
    // The answer follows the current screen: false over TestOtherScreen, true once a chat is on
    // top.
    EXPECT_FALSE(manager->isChatScreen());
    push("ChatScreen");
    EXPECT_TRUE(manager->isChatScreen());
}

TEST_F(ScreenEntriesTest, HomeForwardersReachHomeOnly) {
    // Carries the type of PvpListScreenStandIn as its marker, so the manager takes this recording
    // screen for home and its calls can be read back.
    standIns.screen("TestRecordingHome", {&typeid(PvpListScreenStandIn)});
    startFrom(OTHER);
    auto home = push("TestRecordingHome");
    EXPECT_TRUE(manager->canDisplayReferralScreen());
    manager->pausePvpCarousel();
    manager->resumePvpCarousel();
    manager->refreshPvpListTimestamps();
    EXPECT_EQ(home->calls,
              (std::vector<std::string>{"pausePvpCarousel()", "resumePvpCarousel()", "refreshPvpListTimestamps()"}));
    // A shop tab over home: home hears nothing and no referral screen may open.
    manager->showCashScreen(Value("s"));
    // Empties the three calls made while home was current, so the check below sees only what
    // happens under the shop tab.
    home->calls.clear();
    EXPECT_FALSE(manager->canDisplayReferralScreen());
    manager->pausePvpCarousel();
    EXPECT_TRUE(home->calls.empty());
}

// Tabs replace one another while home stays at the bottom of the history, so a single step back
// leaves the shop however many tabs were visited.
TEST_F(ScreenEntriesTest, MovingBetweenShopTabsReplacesTheTabSoBackReturnsHome) {
    startFrom(HOME);
    const auto home = manager->getCurrentScreen();
    manager->showCashScreen(Value("s"));
    EXPECT_EQ(manager->screenAnimator().transition(), ScreenAnimator::TRANSITION_SLIDE);
    // Gives the slide from home time to run before the next change starts.
    loop().advance(1000);
    manager->showPowerUpsScreen(Value("s"));
    EXPECT_EQ(manager->screenAnimator().transition(), ScreenAnimator::TRANSITION_CUT);
    EXPECT_EQ(current()->className, "ShopPowerupsScreen");
    manager->showShopScreen();
    EXPECT_EQ(current()->className, "ShopPlaylistScreen");
    // Three tabs were opened, but only the first change added an entry: coins over home, then
    // power-ups and playlists each in place of the tab before.
    ASSERT_EQ(manager->historySize(), 1u);
    manager->showPreviousScreen();
    EXPECT_EQ(manager->getCurrentScreen(), home);
}

// The shop lists go to the popup controller as well as to a matching tab, so an open shop popup is
// refreshed over any screen; here TestOtherScreen is current.
TEST_F(ScreenEntriesTest, ShopListsAlwaysReachTheShopPopupController) {
    startFrom(OTHER);
    manager->updateCashList(Value("c"));
    manager->updateTicketsList(Value("t"));
    manager->updatePowerUpList(Value("p"));
    // Checked before it is dereferenced: it is null until a controller has been made.
    ASSERT_TRUE(RecordingShopPopupController::last);
    // All three calls are found on one object in call order, so the controller is reused and not
    // built again for each list.
    EXPECT_EQ(RecordingShopPopupController::last->calls,
              (std::vector<std::string>{"refreshCoins(c)", "refreshTickets(t)", "refreshPowerups(p)"}));
    EXPECT_EQ(manager->shopPopupController(), RecordingShopPopupController::last);
}

}  // namespace

// Without stand-ins: what an entry does when its class is not registered (real classes linked
// into the binary are taken out for the test).
class ScreenEntriesUnregisteredTest : public ScreenManagerFixture {
protected:
    // The names must cover the entries called in the test below; an entry whose class stays
    // registered would build it and show it.
    ScreenEntriesUnregisteredTest() {
        for (const char* name : {"CreateGameScreen", "QuizScreen", "SelectMultipleFacebookFriendsScreen",
                                 "ChatOptionsScreen", "ResetWeeklyScoreAnimation", "BigPictureScreen"})
            testScreens.names.remove(name);
    }
};

TEST_F(ScreenEntriesUnregisteredTest, AnEntryWithoutItsClassLogsAndChangesNothing) {
    auto start = std::make_shared<ScreenA>("a");
    manager->setCurrentScreen(start);
    // Kept over the first screen, so there is both a current screen and a history entry that an
    // unwanted change would disturb.
    manager->setCurrentScreen(std::make_shared<ScreenB>("b"), true);
    loop().advance(1000);
    const auto current = manager->getCurrentScreen();
    const auto history = manager->historySize();
    // Installed after the setup, so the sink holds only what the entries log and the exact count
    // below is meaningful.
    Logger::setClientLogSink(&clientLogs);

    EXPECT_EQ(manager->showCreateGameScreen(), nullptr);
    EXPECT_EQ(manager->showQuizLoadingScreen(Value(), "rock"), nullptr);
    EXPECT_EQ(manager->showSelectMultipleFacebookFriends(), nullptr);
    EXPECT_EQ(manager->showChatOptionsScreen(Value(), Value()), nullptr);
    // This entry reports failure as false, where the ones above return null.
    EXPECT_FALSE(manager->showResetWeeklyScoreAnimation());
    // Viewer entries return a future that has already failed instead of null, so a caller can
    // attach to it without a check and still gets the reason from the left side of the result.
    FuturePtr viewer = manager->showBigChatImage(Value("url"));
    ASSERT_TRUE(viewer->isFailure());
    EXPECT_EQ(viewer->result()->getLeft().text(), "no screen registered for BigPictureScreen");

    EXPECT_EQ(manager->getCurrentScreen(), current);
    EXPECT_EQ(manager->historySize(), history);
    // Six entries were called, and each logs once: four returned null, one false and one a failed
    // future.
    ASSERT_EQ(clientLogs.entries.size(), 6u);
    // Log entries follow the call order, so index 0 belongs to showCreateGameScreen and index 1 to
    // showQuizLoadingScreen.
    EXPECT_EQ(clientLogs.entries[0].errorId, ErrorType::ERROR_VIEW_STATE_GENERAL.id());
    EXPECT_EQ(clientLogs.entries[0].message, "no screen registered for CreateGameScreen");
    EXPECT_EQ(clientLogs.entries[1].message, "no screen registered for QuizScreen");
}

}  // namespace qx::test
