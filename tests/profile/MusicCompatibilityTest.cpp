/*
 * Checks the music compatibility screen and its popup against one made-up opponent. The profile
 * details are put into ProfileProxy first, then the screen is opened with the same id, and the
 * tests click its tabs and read the rows back. The mastered and sent tabs work from those details
 * alone; the likes tab sends its own paged requests, which the tests answer one by one. The last
 * tests cover the animated gauge, the bot picture and the popup.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/display/MouseEvent.h"
#include "platform/display/TextField.h"
#include "profile/ProfileScreensFixture.h"
#include "profile/screens/MusicCompatibilityDetailList.h"
#include "profile/screens/MusicCompatibilityPopUp.h"
#include "profile/screens/MusicCompatibilityScreen.h"
#include "server/ProfileProxy.h"
#include "ui/generic/ProfilePicture.h"

namespace qx::test {
namespace {

constexpr const char* LIKED = "api/v3/profile/songs/liked";

// The other player "7" ("Rita", 87% compatible): three playlists (Rock sent 3 times, Pop never,
// Jazz once), the player's own Rock never sent, and the player liking song s2.
Value details(const std::string& id = "7") {
    // The id is pasted into the JSON text as it stands, so it must not contain characters that
    // need escaping. The levels and counts are all different, which gives the sorted tabs a
    // definite order.
    return Json::parse(R"({"id":")" + id + R"(","name":"Rita","musicCompatibility":87,
        "playlists":[{"genreId":"g1","genreName":"Rock","level":600},{"genreId":"g2","genreName":"Pop","level":40},
                     {"genreId":"g3","genreName":"Jazz","level":700}],
        "sentPlaylists":{"g1":3,"g2":0,"g3":1},
        "userPlaylists":[{"genreId":"g1","genreName":"Rock","level":50}],
        "userSentPlaylists":{"g1":0},
        "userLikes":["s2"]})").getRight();
}

Value song(const std::string& id) {
    return Value::object({{"id", id}, {"artist", "Artist " + id}, {"title", "Title " + id}, {"songUrls", Value::object()}});
}

class MusicCompatibilityTest : public ProfileScreensFixture {
protected:
    std::shared_ptr<MusicCompatibilityScreen> open(const std::string& id = "7") {
        // The proxy must hold the details before the screen is built, since the screen itself
        // receives only the id.
        ProfileProxy::instance().setProfileDetails(std::make_shared<ProfileDetails>(details(id)));
        return show(std::make_shared<MusicCompatibilityScreen>(Value(id)));
    }
    static std::string text(const MovieClipPtr& row, const std::string& name) {
        auto field = row->getDescendantAs<TextField>(name);
        // A hidden field counts as empty: both a missing and an invisible one read "-".
        return field && field->visible() ? field->text() : "-";
    }
    static void tab(MusicCompatibilityScreen& screen, const char* name) {
        // The click goes straight to the named tab clip, which must exist because the result is
        // used unchecked.
        screen.list()->tabs()->getDescendant(name)->dispatchEvent(std::make_shared<MouseEvent>(MouseEvent::CLICK));
    }
    bool respondLiked(std::vector<std::string> ids, std::vector<std::string> total, bool more = false) {
        Value data = Value::list();
        for (const auto& id : ids) data.push(song(id));
        Value all = Value::list();
        for (const auto& id : total) all.push(Value(id));
        // data holds the full songs of this page, while total lists the ids of all liked songs.
        // nextPage is 1 when another page follows and null on the last one.
        const bool answered = respond(LIKED, Value::object({{"data", data}, {"total", all}, {"nextPage", more ? Value(1) : Value()}}));
        loop().flush();
        return answered;
    }
};

TEST_F(MusicCompatibilityTest, TheMasteredAndSentTabsCompareBothSides) {
    auto screen = open();
    ASSERT_TRUE(screen->list());
    EXPECT_EQ(screen->list()->state(), MusicCompatibilityDetailList::MASTERED_TAB);
    const auto& mastered = screen->list()->rows();
    ASSERT_EQ(mastered.size(), 3u);
    // Rows pair the two sides by position, not by playlist. Rita's are sorted by level, Jazz 700,
    // Rock 600, Pop 40, and the player's only one, Rock, stands beside Jazz. The longer side sets
    // the three rows, and the missing side is hidden.
    EXPECT_EQ(text(mastered[0], "opponentPlaylistName"), "Jazz");
    EXPECT_EQ(text(mastered[1], "opponentPlaylistName"), "Rock");
    EXPECT_EQ(text(mastered[0], "userPlaylistName"), "Rock");
    EXPECT_EQ(text(mastered[1], "userPlaylistName"), "-");
    EXPECT_FALSE(mastered[2]->getDescendant("userMastery")->visible());

    tab(*screen, "middleTab");
    const auto& sent = screen->list()->rows();
    // Playlists never sent are left out, so of Rita's three only Rock with 3 and Jazz with 1
    // remain, the highest count first.
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(text(sent[0], "opponentPlaylist") + ":" + text(sent[0], "opponentSent"), "Rock:3");
    EXPECT_EQ(text(sent[1], "opponentPlaylist") + ":" + text(sent[1], "opponentSent"), "Jazz:1");
    // The player's Rock was never sent, nor the other player's Pop.
    EXPECT_EQ(text(sent[0], "userPlaylists"), "-");
    EXPECT_EQ(text(sent[0], "userSent"), "-");
}

TEST_F(MusicCompatibilityTest, TheLikesAreFetchedOnceAndALaterPageAddsItsCommonSong) {
    auto screen = open();
    // Opening the screen sends nothing for the likes; the first visit to their tab does.
    EXPECT_EQ(requestsTo(LIKED), 0);
    tab(*screen, "lastTab");
    EXPECT_EQ(requestsTo(LIKED), 1);
    ASSERT_TRUE(screen->list()->noLikesText());
    EXPECT_EQ(screen->list()->noLikesText()->text(), en("NO_LIKES_IN_COMMON_LABEL"));
    EXPECT_TRUE(screen->list()->rows().empty());
    // "s1" is liked by Rita alone, so the page adds no row. It announces a further page, and the
    // screen asks for that at once without any scrolling.
    ASSERT_TRUE(respondLiked({"s1"}, {"s1", "s2"}, true));
    EXPECT_TRUE(screen->list()->rows().empty());
    EXPECT_EQ(requestsTo(LIKED), 2);  // the next page
    ASSERT_TRUE(respondLiked({"s2"}, {"s1", "s2"}));
    ASSERT_EQ(screen->list()->rows().size(), 1u);
    EXPECT_EQ(text(screen->list()->rows()[0], "artistName"), "Artist s2");
    EXPECT_FALSE(screen->list()->noLikesText());
    tab(*screen, "firstTab");
    tab(*screen, "lastTab");
    // Coming back to the tab shows the songs already loaded and sends no new request.
    EXPECT_EQ(requestsTo(LIKED), 2);
    EXPECT_EQ(screen->list()->rows().size(), 1u);
}

TEST_F(MusicCompatibilityTest, ARowOpensItsSongOnlyWhenItMovedAtMostTenUnits) {
    auto screen = open();
    tab(*screen, "lastTab");
    ASSERT_TRUE(respondLiked({"s2"}, {"s2"}));
    ASSERT_EQ(screen->list()->rows().size(), 1u);
    const auto row = screen->list()->rows()[0];
    const double scale = UIUtils::getGlobalScale(row.get());
    // The limit itself is tested: 11 is a drag and opens nothing, 10 still counts as a tap.
    for (double moved : {11.0, 10.0}) {
        SCOPED_TRACE(moved);
        host.calls.clear();
        row->dispatchEvent(std::make_shared<MouseEvent>(MouseEvent::MOUSE_DOWN));
        const double before = screen->list()->content()->y();
        // The limit applies to global units but setY takes the content's own, so the distance is
        // divided by the scale. At a scale of 0.5, 11 global units would be 22 here.
        screen->list()->content()->setY(before + moved / scale);
        row->dispatchEvent(std::make_shared<MouseEvent>(MouseEvent::CLICK));
        // Back to the old place, so that the second pass starts from the same position as the
        // first.
        screen->list()->content()->setY(before);
        EXPECT_EQ(host.calls, moved > 10 ? std::vector<std::string>{} : std::vector<std::string>{"songDetails:play"});
    }
}

TEST_F(MusicCompatibilityTest, TheGaugeShowsTheNumberFromItsFrame52) {
    auto screen = open();
    auto amount = screen->view()->getDescendantAs<TextField>("musicCompatibility.amount");
    ASSERT_TRUE(amount);
    EXPECT_TRUE(screen->view()->isPlaying());
    // The loop checks the empty text on every frame it sees before 51; the next one then steps on
    // to 52, where the number has to be there.
    while (screen->view()->currentFrame() < 51) {
        EXPECT_EQ(amount->text(), "") << screen->view()->currentFrame();
        loop().advance(17);
    }
    while (screen->view()->currentFrame() < 52) loop().advance(17);
    EXPECT_EQ(amount->text(), "87");
    frames(80);
    // The animation runs on after the number appears and must come to rest on frame 100 instead of
    // starting over.
    EXPECT_EQ(screen->view()->currentFrame(), 100);
    EXPECT_FALSE(screen->view()->isPlaying());
    EXPECT_EQ(screen->view()->getDescendantAs<TextField>("opponentName")->text(), "Rita");
}

TEST_F(MusicCompatibilityTest, ThePracticeBotShowsTheBotPicture) {
    auto screen = open("bot-1");
    bool bot = false;
    // The picture clip is found by what it is, not by name: a visible child that is a picture clip
    // and stands on the bot frame. A hidden one with that label would not count.
    for (int i = 0; i < screen->view()->numChildren(); ++i) {
        auto clip = std::dynamic_pointer_cast<MovieClip>(screen->view()->getChildAt(i));
        if (clip && clip->visible() && ProfilePicture::isPictureClip(clip) && clip->currentLabel() == ProfilePicture::BOT_FRAME)
            bot = true;
    }
    EXPECT_TRUE(bot);
}

TEST_F(MusicCompatibilityTest, ThePopupCarriesTheNumberInItsTitle) {
    // The popup is opened by its class name with the number as its only argument, so this also
    // covers the lookup and the passing of arguments.
    FuturePtr closed = screens->showPopUpWithFuture("MusicCompatibilityPopUp", {Value(87)});
    frames(30);
    auto popup = std::dynamic_pointer_cast<MusicCompatibilityPopUp>(screens->getCurrentPopUp());
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->number(), 87);
    ASSERT_TRUE(popup->clip());
    const std::string title = popup->clip()->getDescendantAs<TextField>("title")->text();
    EXPECT_NE(title.find("87"), std::string::npos) << title;
    EXPECT_EQ(popup->clip()->getDescendantAs<TextField>("text")->text(), en("YOUR_MUSIC_COMP_POPUP_DESC"));
    // The future belongs to the closing of the popup, so it must still be open while the popup is
    // on screen.
    EXPECT_FALSE(closed->isComplete());
}

}  // namespace
}  // namespace qx::test
