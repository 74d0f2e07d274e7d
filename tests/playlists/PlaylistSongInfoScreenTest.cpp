/*
 * Checks the song list screen of a playlist: its header texts, the height of the band above the
 * list, the row layout, what a tap on a row does and the scroll position. genreWith() makes the
 * playlist that is shown, while catalogueEntry() separately registers the record whose description
 * the screen looks up by id. Where a description matters, the entry has to be registered before
 * showSongs(), and each case of a test has an id of its own so that one entry cannot answer for
 * another.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/display/TextField.h"
#include "platform/text/TextEngine.h"
#include "playlists/PickAPlaylistFixture.h"
#include "playlists/PlaylistSongInfoScreen.h"
#include "ui/navigation/scroll/ScrollListEvent.h"

namespace qx::test {
namespace {

class PlaylistSongInfoScreenTest : public PickAPlaylistFixture {
protected:
    static GenrePtr genreWith(const std::string& id, int songs) {
        Value list = Value::list();
        for (int i = 0; i < songs; ++i)
            list.push(Value::object({{"id", "s" + std::to_string(i)}, {"artist", "Artist " + std::to_string(i)},
                                     {"title", "Title " + std::to_string(i)}}));
        return Genre::createFromObject(Value::object({{"genreId", id}, {"genreName", "Rock"}, {"songs", list}}));
    }
    // A null description leaves the key out of the record, while an empty string keeps it; the
    // screen treats the two differently.
    void catalogueEntry(const std::string& id, const Value& description) {
        Value record = Value::object({{"genreId", id}, {"genreName", "Rock"}});
        if (!description.isNull()) record.set("description", description);
        MusicShopController::processPlaylistData(record);
    }
    std::shared_ptr<PlaylistSongInfoScreen> showSongs(const GenrePtr& genre) {
        manager->showPlaylistSongInfo(Value(genre));
        runFrames(40);
        return std::dynamic_pointer_cast<PlaylistSongInfoScreen>(manager->getCurrentScreen());
    }
};

TEST_F(PlaylistSongInfoScreenTest, TheHeaderAndSubHeaderFollowTheCatalogueDescription) {
    struct Case {
        const char* id;
        bool inCatalogue;
        Value description;
        std::string header;
        int frame;
    };
    // The presence of a description decides, not its text: "502" has an empty one and still gets
    // the longer header and frame 2, while "501" is in the catalogue without one and looks like
    // "500", which was not registered.
    const std::vector<Case> cases = {
        {"500", false, Value(), "SONGS", 1},
        {"501", true, Value(), "SONGS", 1},
        {"502", true, Value(""), "SONGS_AND_INFO", 2},
        {"503", true, Value("Great hits"), "SONGS_AND_INFO", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        if (c.inCatalogue) catalogueEntry(c.id, c.description);
        auto screen = showSongs(genreWith(c.id, 3));
        ASSERT_TRUE(screen);
        EXPECT_EQ(screen->headerText(), c.header);
        // The static lookup has just the id to go by and must agree with what the open screen
        // shows.
        EXPECT_EQ(PlaylistSongInfoScreen::songsLabelKey(c.id), c.header);
        ASSERT_TRUE(screen->subHeader());
        EXPECT_EQ(screen->subHeader()->currentFrame(), c.frame);
        EXPECT_EQ(textAt(*screen->subHeader(), "text"), "PLAYLIST_SONGS_DETAILS");
        manager->showPreviousScreen();
        runFrames(40);
    }
}

// A short description leaves no empty band: the count line comes under its lines with the art's
// gap (16), the band ends 54 under the count line's top, as the art's does, and never lower.
TEST_F(PlaylistSongInfoScreenTest, TheSubHeaderEndsUnderItsDescriptionsLines) {
    std::string longText;
    // Makes 80 * 6 = 480 characters, against 18 in the short case.
    for (int i = 0; i < 80; ++i) longText += "words ";
    const std::vector<std::pair<const char*, std::string>> cases = {{"510", "Pop Hits: 12 songs"}, {"511", longText}};
    for (const auto& [id, text] : cases) {
        SCOPED_TRACE(id);
        catalogueEntry(id, Value(text));
        auto screen = showSongs(genreWith(id, 3));
        ASSERT_TRUE(screen && screen->subHeader());
        auto description = screen->subHeader()->getDescendantAs<TextField>("descriptionText");
        auto line = screen->subHeader()->getDescendantAs<TextField>("text");
        ASSERT_TRUE(description && line);
        // textHeight leaves out the field's gutter, so it is added once for the top and once for
        // the bottom.
        const double lines = description->y() + description->textHeight() + 2 * TextEngine::GUTTER;
        // Lines ending at 100 put the count line at 116 and the band's end at 170. Lines ending at
        // 190 would give 206, so the count line stops at 196 and the band ends at 250.
        EXPECT_NEAR(line->y(), std::min(196.0, lines + 16), 0.5) << "the art's gap under the description";
        EXPECT_NEAR(screen->subHeader()->height(), line->y() + 54, 0.5);
        EXPECT_LE(description->textHeight() + 2 * TextEngine::GUTTER, description->height() + 0.5) << "every line shows";
        manager->showPreviousScreen();
        runFrames(40);
    }
}

TEST_F(PlaylistSongInfoScreenTest, RowsAreStackedAt125AndATapOpensTheSongPlaying) {
    auto screen = showSongs(genreWith("510", 20));
    ASSERT_TRUE(screen && screen->list());
    // Index 3 is the fourth row, so three rows lie above it: 3 * 125 = 375.
    const auto bounds = screen->list()->getElementBounds(screen->list()->dataProvider().at(3));
    ASSERT_TRUE(bounds);
    EXPECT_DOUBLE_EQ(bounds->y, 375);
    EXPECT_DOUBLE_EQ(bounds->height, 125);
    const DisplayObjectPtr row = screen->list()->elements().at(0);
    ASSERT_TRUE(row);
    EXPECT_EQ(textAt(*std::dynamic_pointer_cast<DisplayObjectContainer>(row), "artistText"), "Artist 0");
    // Opening the screen may have recorded calls of its own; clearing them makes the count of 1
    // below belong to the tap.
    host.calls.clear();
    // The click event is sent straight to the list with both the row and its data item, so no
    // pointer position or scroll gesture is involved.
    screen->list()->dispatchEvent(std::make_shared<ScrollListEvent>(ScrollListEvent::CLICK, row, screen->list()->dataProvider().at(0)));
    ASSERT_EQ(host.calls.size(), 1u);
    EXPECT_EQ(host.calls[0], "songDetails:play");
}

TEST_F(PlaylistSongInfoScreenTest, TheScrollPositionSurvivesLeavingTheDisplay) {
    auto genre = genreWith("520", 30);
    auto screen = showSongs(genre);
    ASSERT_TRUE(screen && screen->list());
    screen->list()->scrollController()->scrollTo(Point{0, 600});
    runFrames(5);
    // The song details stand in front; the screen leaves the display and comes back.
    screen->parent()->removeChild(screen.get());
    // Leaving the display drops the list and keeps its position in rememberedScroll(). The local
    // pointer keeps the screen itself alive meanwhile.
    EXPECT_FALSE(screen->list());
    EXPECT_DOUBLE_EQ(screen->rememberedScroll().y, 600);
    stage->addChild(screen);
    runFrames(5);
    // The screen has a list again after it comes back, so it is fetched anew before its position
    // is read.
    ASSERT_TRUE(screen->list());
    EXPECT_DOUBLE_EQ(screen->list()->scrollController()->scrollPosition().y, 600);
}

}  // namespace
}  // namespace qx::test
