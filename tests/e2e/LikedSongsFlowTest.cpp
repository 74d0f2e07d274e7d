/*
 * Drives the liked-songs list and the song report through the app: likes made in the app are
 * awaited in the server's state, the list is read in both tab orders, and a click on its first row
 * leads through the song's details to a report. Each step waits with until() for the state or
 * screen the next one needs, because replies and screen changes arrive while the fixture processes
 * events and moves virtual time.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/Game.h"
#include "e2e/LocalServerFixture.h"
#include "platform/display/MouseEvent.h"
#include "quiz/Song.h"
#include "server/ProfileId.h"
#include "songs/LikedSongScreen.h"
#include "songs/ReportSongScreen.h"
#include "songs/SongDetailScreen.h"
#include "ui/navigation/ScreenManager.h"

namespace qx::test {
namespace {

// The liked songs and a song report in the app against the local server.
class LikedSongsFlowTest : public LocalServerFixture {
protected:
    // Keeps the order of sortedSongs(), so a comparison checks the sorting as well as the content.
    static std::vector<std::string> titles(const LikedSongScreen& screen) {
        std::vector<std::string> out;
        for (const auto& song : screen.sortedSongs()) out.push_back(song->getTitle());
        return out;
    }
    // A user without an entry counts as zero, so until() can poll this before the first like
    // arrives.
    std::size_t likedOnServer() const {
        const auto& likes = serverState()["likes"];
        return likes.contains(userId) ? likes[userId].size() : 0;
    }
    std::size_t reportsOnServer() const {
        const auto& reports = serverState()["songReports"];
        return reports.contains(userId) ? reports[userId].size() : 0;
    }

    // The server's likes and reports are keyed by this id, so it is set before either count is
    // read.
    std::string userId;
};

TEST_F(LikedSongsFlowTest, TheLikedSongsListInBothTabsAndAReportFromASongsDetailsReachesTheServerOnce) {
    userId = createAccount();
    ASSERT_NO_FATAL_FAILURE(startSignedIn());
    // These songs carry an id and empty songUrls, so the titles checked below cannot come from
    // them.
    for (const char* id : {"s10102", "s10101", "s10104"})
        Game::current()->like(std::make_shared<Song>(Value::object({{"id", id}, {"songUrls", Value::object()}})));
    ASSERT_TRUE(until([&] { return likedOnServer() == 3; }));

    currentScreenManager()->showLikedSongScreen(ProfileId::createFromId(userId).toObject());
    ASSERT_TRUE(until([&] {
        auto screen = current<LikedSongScreen>();
        return screen && screen->sortedSongs().size() == 3;
    })) << currentScreenName();
    auto liked = current<LikedSongScreen>();
    EXPECT_EQ(titles(*liked), (std::vector<std::string>{"Highway of Glass", "Midnight Engine", "Thunder Road Ahead"}));
    EXPECT_EQ(liked->rows().size(), 3u);
    // The article counts in the artist order: "The Iron Lanterns" sorts under T, between
    // Northbound and Velvet, and not first under I.
    liked->selectTab(LikedSongScreen::Tab::Artist);
    EXPECT_EQ(titles(*liked), (std::vector<std::string>{"Highway of Glass", "Thunder Road Ahead", "Midnight Engine"}))
        << "Northbound Saints, The Iron Lanterns, Velvet Static";

    // The first row's song, its details, its report.
    liked->rows()[0]->dispatchEvent(std::make_shared<MouseEvent>(MouseEvent::CLICK));
    ASSERT_TRUE(until([&] { return current<SongDetailScreen>() != nullptr; })) << currentScreenName();
    ASSERT_TRUE(until([&] { return current<SongDetailScreen>()->view() != nullptr; }));
    auto details = current<SongDetailScreen>();
    EXPECT_EQ(details->song()->getTitle(), "Highway of Glass");
    auto report = details->view()->getChildByName("reportButton");
    ASSERT_TRUE(report);
    report->dispatchEvent(std::make_shared<MouseEvent>(MouseEvent::CLICK));
    ASSERT_TRUE(until([&] { return current<ReportSongScreen>() && current<ReportSongScreen>()->form(); }))
        << currentScreenName();
    auto form = current<ReportSongScreen>();
    // Send is pressed twice, by the button and by tapSend(), and the two presses have to end in
    // one report.
    form->form()->getDescendant("sendButton")->dispatchEvent(std::make_shared<MouseEvent>(MouseEvent::CLICK));
    form->tapSend();
    ASSERT_TRUE(until([&] { return form->isSent(); })) << "the thanks";
    EXPECT_EQ(reportsOnServer(), 1u);
    EXPECT_EQ(serverState()["songReports"][userId][0]["song"], "s10104");
    EXPECT_EQ(serverState()["songReports"][userId][0]["reason"], "Preview Problem");
    // A second of virtual time would let a late duplicate reach the server before the count is
    // read again.
    run(1000);
    EXPECT_EQ(reportsOnServer(), 1u) << "sent once";
}

}  // namespace
}  // namespace qx::test
