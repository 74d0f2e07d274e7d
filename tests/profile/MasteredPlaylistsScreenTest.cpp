/*
 * Checks what the mastered playlists screen lists for the player and for somebody else, how edit
 * mode turns taps into one batch request, and how the list keeps its layout and place. The tests
 * open the screen through the fixture, act on it with its own tap methods and read the rows back
 * as strings. Frames have to run after a change of screen or mode before the rows are read.
 * Catalogue, user and profile live in shared controllers and proxies, so cases that change them
 * set the values they rely on first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/native/OrientationChangeListener.h"
#include "platform/display/TextField.h"
#include "profile/screens/MasteredPlaylistsScreen.h"
#include "server/ProfileProxy.h"
#include "shop/PlaylistBatchDeactivationChecker.h"
#include "shop/ShopController.h"
#include "profile/MasteredPlaylistsFixture.h"
#include "support/ClassNameStandIns.h"
#include "support/FakeStageText.h"
#include "ui/IStageTextFactory.h"
#include "ui/popups/OneButtonPopup.h"

namespace qx::test {
namespace {

class MasteredPlaylistsScreenTest : public MasteredPlaylistsFixture {};

TEST_F(MasteredPlaylistsScreenTest, TheOwnListHoldsTheMasteredOwnedThenTheKnownUnownedShownOn) {
    auto screen = open(mine);
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->getTrackingName(), "mastered playlists");
    // The levels 1999, 2000 and 5000 show the limit: "m2" with exactly 2000 is in, "m1" one below
    // it is out. "m2" stands before "m3" despite fewer XP because only it has a rank, and "h1"
    // follows the owned ones.
    EXPECT_EQ(ids(screen->shownPlaylists()), "m2 m3 h1 ") << "1999 is not mastered; the ranked one first; zz is unknown";
    // The owned list is not filtered by mastery: it holds all eight, including "m8", which is
    // switched off.
    EXPECT_EQ(screen->ownedPlaylists().size(), 8u);
    EXPECT_EQ(label(screen->rowOf("h1")), "activeSM");
    EXPECT_EQ(label(screen->rowOf("m2")), "activeSM");
    EXPECT_TRUE(screen->editButton()->visible());

    struct Rank {
        const char* id;
        const char* text;
        std::uint32_t hashColor;
    };
    for (const Rank r : {Rank{"m2", "Mastery rank #12", MasteredPlaylistsScreen::RANK_COLOR},
                         Rank{"m3", "Rank not available yet", MasteredPlaylistsScreen::NO_RANK_COLOR}}) {
        auto field = screen->rowOf(r.id)->getDescendantAs<TextField>("rank");
        EXPECT_EQ(field->text(), r.text) << r.id;
        EXPECT_EQ(field->getTextFormat(0, 1).color.value_or(0), MasteredPlaylistsScreen::NO_RANK_COLOR) << r.id;
        const std::size_t hash = field->text().find('#');
        // The rank text has two colours, split at the '#'. In "Mastery rank #12" that is index 13,
        // which must have the rank colour while index 0 keeps the plain one. Without a '#' the
        // index falls back to 0 and both checks read the same character.
        const int at = hash == std::string::npos ? 0 : static_cast<int>(hash);
        EXPECT_EQ(field->getTextFormat(at, at + 1).color.value_or(0), r.hashColor) << r.id;
    }
}

TEST_F(MasteredPlaylistsScreenTest, AnotherPlayersListHasNoMarksNoEditAndOpensDetailsWithTheirProfile) {
    auto rita = std::make_shared<ProfileDetails>(Value::object(
        {{"id", "7"},
         {"name", "Rita"},
         {"playlists", Value::list({Value::object({{"genreId", "m4"}, {"genreName", "List m4"}, {"level", 3000}, {"activated", true}}),
                                    Value::object({{"genreId", "m5"}, {"genreName", "List m5"}, {"level", 10}, {"activated", true}})})},
         {"unownedMasteredPlaylists", Value::object({{"h1", 2500}})}}));
    // The details are set in the proxy as well as passed to the screen, just as the fixture does
    // for the player's own.
    ProfileProxy::instance().setProfileDetails(rita);
    auto screen = open(rita);
    ASSERT_TRUE(screen);
    EXPECT_TRUE(screen->isOpponentProfile());
    // "m5" is missing too, as its level of 10 is far below mastery. The hidden "h1" is dropped
    // here although the player's own list shows it.
    EXPECT_EQ(ids(screen->shownPlaylists()), "m4 ") << "the hidden one is left out";
    EXPECT_EQ(label(screen->rowOf("m4")), "<none>");
    EXPECT_FALSE(screen->editButton() && screen->editButton()->visible());
    screen->tapRow(screen->shownPlaylists().front());
    runFrames(5);
    // A row tap outside edit mode requests the details; the opponentId in that request is what
    // ties them to the other player's profile.
    EXPECT_EQ(fieldOf("api/v3/playlist/details", "genreId"), std::optional<std::string>("m4"));
    EXPECT_EQ(fieldOf("api/v3/playlist/details", "opponentId"), std::optional<std::string>("7")) << "with Rita's profile";
}

TEST_F(MasteredPlaylistsScreenTest, EditModeKeepsSixOnCancelSendsNothingAndASaveSendsTheOneChange) {
    struct Case {
        const char* name;
        bool m7On;
        bool switchOffAccepted;
    };
    for (const Case c : {Case{"seven on", true, true}, Case{"six on", false, false}}) {
        // Both cases start with "m2" on, whatever the case before saved. "m7" then decides the
        // count: "m1" to "m7" make seven on, and without "m7" there are six.
        user()->getUserPlaylistInfo("m2")->setActivated(true);
        user()->getUserPlaylistInfo("m7")->setActivated(c.m7On);
        const int sentBefore = requestsTo(BATCH_PATH);
        auto screen = open(mine);
        ASSERT_TRUE(screen) << c.name;
        screen->tapEdit();
        ASSERT_TRUE(screen->isEditing()) << c.name;
        runFrames(40);
        EXPECT_EQ(label(screen->rowOf("m2")), "activated") << c.name;
        EXPECT_EQ(screen->rowOf("m2")->getDescendant("checkCircle")->scaleX(), MasteredPlaylistsScreen::EDIT_CHECK_SCALE);

        // The unowned one stays on whatever is tapped.
        screen->tapRow(MusicShopController::instance().getPlaylistByIdIncludeHidden("h1"));
        EXPECT_EQ(label(screen->rowOf("h1")), "activated") << c.name;

        screen->tapRow(MusicShopController::instance().getPlaylistById("m2"));
        runFrames(2);
        // From seven on, switching "m2" off leaves six and is accepted. From six it would leave
        // five, so the mark stays and a popup explains the refusal.
        EXPECT_EQ(label(screen->rowOf("m2")), c.switchOffAccepted ? "deactivated" : "activated") << c.name;
        auto popup = std::dynamic_pointer_cast<OneButtonPopup>(manager->getCurrentPopUp());
        EXPECT_EQ(popup != nullptr, !c.switchOffAccepted) << c.name;
        if (popup) {
            // The popup has to be gone before the test goes on to cancel the edit.
            manager->removePopup();
            runFrames(20);
        }
        // Edit mode keeps its changes apart from the user's playlist info, which is why cancel can
        // simply drop them.
        EXPECT_TRUE(user()->getUserPlaylistInfo("m2")->activated()) << c.name << ": a tap changes no stored state";

        if (c.switchOffAccepted) {
            // The second tap on the same button saves. The map is sent as JSON text and names only
            // the playlists that changed, so the six others that are on do not appear in it.
            screen->tapEdit();
            const Either sent = Json::parse(fieldOf(BATCH_PATH, "activationMap").value_or(""));
            ASSERT_TRUE(sent.isRight()) << c.name;
            EXPECT_EQ(sent.getRight().keys(), std::vector<std::string>{"m2"}) << c.name;
            EXPECT_FALSE(sent.getRight().get("m2").toBool()) << c.name;
            // Edit mode ends after the save has been answered, so the answer comes before the
            // frames and the isEditing check below.
            ASSERT_TRUE(respond(BATCH_PATH, Value::object({{"cash", 100}})));
        } else {
            screen->tapCancel();
            EXPECT_EQ(requestsTo(BATCH_PATH), sentBefore) << c.name << ": cancel sends nothing";
        }
        runFrames(40);
        EXPECT_FALSE(screen->isEditing()) << c.name;
        EXPECT_EQ(screen->rowOf("m2")->getDescendant("checkCircle")->scaleX(), MasteredPlaylistsScreen::SMALL_CHECK_SCALE);
        // rfind with position 0 tests for a prefix. "activeSM" passes, but edit mode's "activated"
        // does not, since its sixth letter is an a.
        EXPECT_EQ(label(screen->rowOf("h1")).rfind("active", 0), 0u) << c.name << ": back to the small mark, on";
        manager->showPreviousScreen();
        runFrames(40);
    }
}

TEST_F(MasteredPlaylistsScreenTest, LongNamesShrinkTheSearchPushesTheListDownAndTheDetailsKeepItsPlace) {
    Value genres = Value::object();
    // With all eight at 3000 every owned playlist is mastered; together with "h1" that makes the
    // nine rows asserted below.
    for (int i = 1; i <= 8; ++i) genres.set("m" + std::to_string(i), Value::object({{"level", 3000}, {"activated", true}}));
    proxy().updateUser(Value::object({{"id", ME}, {"genres", genres}}));
    const std::string longName = "An Extremely Long Playlist Name That Runs Over Three Lines Of The Row Easily";
    MusicShopController::instance().getPlaylistById("m4")->changeProperty("_name", Value(longName));
    auto screen = open(mine);
    ASSERT_TRUE(screen);
    ASSERT_EQ(screen->shownPlaylists().size(), 9u);

    auto name = screen->rowOf("m4")->getDescendantAs<TextField>("playlistName");
    EXPECT_EQ(name->text(), longName);
    EXPECT_EQ(name->height(), MasteredPlaylistsScreen::NAME_MAX_HEIGHT);
    // The name starts at 28 points and loses 2 per step, so one step gives 26, the upper bound
    // here. The lower bound is the size after the largest permitted number of steps, even if the
    // text still does not fit.
    EXPECT_LE(name->getTextFormat(0, 1).size.value_or(0), 28 - 2) << "shrunk by 2 points at a time";
    EXPECT_GE(name->getTextFormat(0, 1).size.value_or(0), 28 - 2 * MasteredPlaylistsScreen::NAME_MAX_SHRINKS);
    auto shortName = screen->rowOf("m2")->getDescendantAs<TextField>("playlistName");
    EXPECT_LT(shortName->height(), MasteredPlaylistsScreen::NAME_MAX_HEIGHT) << "sized to its one line";

    const double top = screen->rows()->y();
    const double height = screen->rows()->bounds()->height;
    screen->toggleSearch();
    // The list moves down and loses the same amount of height, so its bottom edge stays where it
    // was.
    EXPECT_EQ(screen->rows()->y(), top + MasteredPlaylistsScreen::SEARCH_OFFSET);
    EXPECT_EQ(screen->rows()->bounds()->height, height - MasteredPlaylistsScreen::SEARCH_OFFSET);
    screen->toggleSearch();
    EXPECT_EQ(screen->rows()->y(), top);

    // Far down, a tap opens the details (a plain sprite here: their screen's class is taken
    // out); back from them the list is where it was.
    ClassNameStandIns noDetails;
    noDetails.remove("PlaylistInfoScreen");
    runFrames(40);
    screen->rows()->scrollController()->scrollToXY(0, 600);
    runFrames(5);
    // The position reached is read back instead of assuming 600, as the comparison after the
    // return needs the exact value.
    const double at = screen->rows()->scrollController()->scrollPosition().y;
    ASSERT_GT(at, 0);
    screen->tapRow(MusicShopController::instance().getPlaylistById("m8"));
    manager->setCurrentScreen(std::make_shared<Sprite>(), true);
    runFrames(40);
    // The list does not survive the removal, so its scroll position has to be kept elsewhere and
    // applied to the list built on return.
    EXPECT_FALSE(screen->rows()) << "the list goes with the screen's removal";
    manager->showPreviousScreen();
    runFrames(40);
    ASSERT_EQ(manager->getCurrentScreen(), screen);
    ASSERT_TRUE(screen->rows());
    EXPECT_EQ(screen->rows()->scrollController()->scrollPosition().y, at);

    // A turned device gets a new list with the same rows.
    const auto before = screen->rows();
    OrientationChangeListener::orientationChanged().dispatch();
    runFrames(5);
    ASSERT_TRUE(screen->rows());
    EXPECT_NE(screen->rows(), before);
    EXPECT_EQ(screen->rows()->dataProvider().size(), 9u);
}

}  // namespace
}  // namespace qx::test
