/*
 * Plays FTUENewUserPickPlaylist through its entrance, the choice and the glide of the picked slot,
 * and checks what it stores in PlaylistService. open() makes the machine and its services, adds
 * the owned playlists, and only then shows the screen and hands it the machine. toFrame() steps
 * the loop until the view's timeline reaches a frame or the screen starts choosing, whichever
 * comes first. Sounds are counted from the fixture's log, and completions through the listener
 * that show() adds.
 */
#include <gtest/gtest.h>

#include "core/native/MobileDeviceUtil.h"
#include "ftue/FTUEPickScreensFixture.h"
#include "ftue/screens/FTUENewUserPickPlaylist.h"
#include "platform/display/TextField.h"

namespace qx::test {
namespace {

class FTUENewUserPickPlaylistTest : public FTUEPickScreensFixture {
protected:
    std::shared_ptr<FTUENewUserPickPlaylist> open(const std::vector<std::string>& owned) {
        PlaylistService& service = readyServices();
        ownPlaylists(owned);
        playlists = &service;
        screen = show<FTUENewUserPickPlaylist>(completions);
        screen->setMachine(*machine);
        return screen;
    }
    // Moves the view to just past a frame of its timeline.
    void toFrame(int frame) {
        while (screen->view() && screen->view()->currentFrame() < frame && !screen->isChoosing()) frames(1);
    }

    PlaylistService* playlists = nullptr;
    std::shared_ptr<FTUENewUserPickPlaylist> screen;
    int completions = 0;
};

TEST_F(FTUENewUserPickPlaylistTest, RevealsOneNotePerMarkAndRecordsOnlyOnFilledSlots) {
    // Four playlists for six slots leave slots 4 and 5 empty, so one run covers both kinds.
    open({"a", "b", "c", "d"});
    EXPECT_EQ(count("sound.initRevealNewUser"), 1);
    EXPECT_EQ(count("sound.playRevealNewUser"), 1);
    toFrame(100);
    EXPECT_EQ(count("sound.playNextRevealSound"), 2);
    toFrame(230);
    EXPECT_EQ(count("sound.playNextRevealSound"), 6) << "the empty slots still get their notes";
    for (std::size_t i = 0; i < 6; ++i) {
        // The label marks where a slot's own timeline brings in its record: a filled slot has
        // reached it by now, while an empty one has to stay before it.
        const int showRecord = *screen->slot(i)->frameOfLabel("showRecord");
        if (i < 4)
            EXPECT_GE(screen->slot(i)->currentFrame(), showRecord) << i;
        else
            EXPECT_LT(screen->slot(i)->currentFrame(), showRecord) << i;
    }
    EXPECT_EQ(screen->playlistOfSlot(3)->getId(), "d");
    EXPECT_FALSE(screen->playlistOfSlot(4));
    tap(screen->slot(0));
    EXPECT_FALSE(playlists->selectedPlaylist) << "a tap before the entrance ends";
    toFrame(360);
    EXPECT_TRUE(screen->isChoosing());
    tap(screen->slot(4));
    EXPECT_FALSE(playlists->selectedPlaylist) << "an empty slot";
    EXPECT_EQ(count("sound.playNextRevealSound"), 6);
}

TEST_F(FTUENewUserPickPlaylistTest, OnePickIsStoredWithItsSlotThatGlidesUpBeforeCompleting) {
    open({"a", "b", "c", "d", "e", "f", "g"});
    EXPECT_FALSE(screen->slot(6)) << "six slots at most";
    toFrame(360);
    const auto picked = screen->slot(1);
    tap(picked);
    // The second tap has to be ignored: the selection stays "b" from slot 1 and doesn't become
    // "a".
    tap(screen->slot(0));
    ASSERT_TRUE(playlists->selectedPlaylist);
    EXPECT_EQ(playlists->selectedPlaylist->getId(), "b");
    EXPECT_EQ(playlists->selectedPlaylistDisplay, picked);
    EXPECT_EQ(picked->parent(), screen.get()) << "moved into the screen's own layer";
    // 60 frames of 17 ms are 1020 ms, with the glide still under way; the 120 after them bring the
    // total to 3060 ms, by which time the screen has completed once.
    frames(60);
    EXPECT_EQ(completions, 0);
    frames(120);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(playlists->selectedPlaylist->getId(), "b");
    EXPECT_NEAR(picked->y(), MobileDeviceUtil::getPossibleTopOffset() + 60 * picked->scaleY(), 1)
        << "at rest below the top inset, none on this phone";
}

// A name under its cover takes one line where the room between the slots holds it, else two
// lines that share its words (no word alone on the second), centred under its cover and clear
// of the next slot's name.
TEST_F(FTUENewUserPickPlaylistTest, ASlotsNameTakesOneLineWhereTheRoomHoldsItAndSharesTwoEvenly) {
    // Repeats the steps of open() because the names have to change in between: after
    // ownPlaylists(), which writes "Playlist a" and the like, and before the screen is shown.
    PlaylistService& service = readyServices();
    ownPlaylists({"a", "b", "c"});
    playlist("a")->changeProperty("_name", Value("Eighties Pop Gold"));
    playlist("b")->changeProperty("_name", Value("Seventies Rock Radio"));
    playlist("c")->changeProperty("_name", Value("Pop Hits"));
    playlists = &service;
    screen = show<FTUENewUserPickPlaylist>(completions);
    screen->setMachine(*machine);
    const struct {
        std::size_t slot;
        const char* name;
        int lines;
    } cases[] = {{0, "Eighties Pop Gold", 1}, {1, "Seventies Rock Radio", 2}, {2, "Pop Hits", 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto name = screen->slot(c.slot)->getDescendantAs<TextField>("nameText");
        ASSERT_TRUE(name);
        ASSERT_EQ(name->text(), c.name);
        EXPECT_EQ(name->numLines(), c.lines);
        EXPECT_NEAR(name->x() + name->width() / 2, 100, 1) << "centred under its cover";
        if (c.lines == 2) {
            // Trailing spaces are dropped first, so a space that remains lies between two words.
            // "Rock Radio" passes, while "Radio" alone, from a break after "Seventies Rock",
            // fails.
            std::string second = name->getLineText(1);
            while (!second.empty() && second.back() == ' ') second.pop_back();
            EXPECT_NE(second.find(' '), std::string::npos) << "a word alone on the second line: " << second;
        }
    }
    // Both bounds are taken in the view's coordinates, since positions inside two different slots
    // can't be compared directly.
    const Rectangle left = screen->slot(0)->getDescendantAs<TextField>("nameText")->getBounds(screen->view().get());
    const Rectangle right = screen->slot(1)->getDescendantAs<TextField>("nameText")->getBounds(screen->view().get());
    EXPECT_LT(left.x + left.width, right.x) << "the names of two slots side by side meet";
}

TEST_F(FTUENewUserPickPlaylistTest, AnEmptyListCompletesAfterTheEntranceWithoutASelection) {
    open({});
    // With nothing to pick, the screen must not complete early: it is still open at frame 340 and
    // completes by itself within 20 more frames, without a tap.
    toFrame(340);
    EXPECT_EQ(completions, 0);
    frames(20);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(playlists->selectedPlaylist);
}

}  // namespace
}  // namespace qx::test
