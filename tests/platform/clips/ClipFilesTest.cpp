/*
 * Checks the shipped clip files as data: files parse, clips build and show something on every
 * frame, the index is up to date, and the standard popups have the children and labels listed
 * here. Problems surface as captured warnings, which the first test turns into failures and clears
 * after each step, so that a failure is reported under the file or clip that caused it.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/Loop.h"
#include "platform/PlatformWarnings.h"
#include "platform/clips/ClipLibrary.h"
#include "platform/display/TextField.h"

namespace qx {
namespace {

// Every clip of every shipped clip file.
class ClipFilesTest : public ::testing::Test {
protected:
    // Members are built in this order and destroyed in reverse, so the loop and the warning
    // capture are in place for as long as the library exists.
    LoopScope scope;
    PlatformWarningCapture warnings;
    ClipLibrary library{ClipLibrary::defaultDirectory()};
};

// Each file parses, every clip builds, nested clips resolve without cycles, names are unique
// on every frame and labels lie within the frames: each of these is reported as a warning.
TEST_F(ClipFilesTest, EveryFileParsesAndEveryClipBuildsCleanly) {
    // Without this an empty or wrong directory would pass, as the loop below would have nothing to
    // check.
    ASSERT_FALSE(library.files().empty());
    for (const auto& file : library.files()) {
        SCOPED_TRACE(file);
        std::ifstream in(ClipLibrary::defaultDirectory() + "/" + file);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        ASSERT_FALSE(text.empty());
        warnings.messages.clear();
        // A new library for each file keeps the shared one untouched and ties the warnings to this
        // file's text.
        ClipLibrary(ClipLibrary::defaultDirectory()).addJson(text, file);
        for (const auto& m : warnings.messages) ADD_FAILURE() << m;
    }
    warnings.messages.clear();
    const auto names = library.names();
    EXPECT_FALSE(names.empty());
    for (const auto& name : names) {
        SCOPED_TRACE(name);
        auto clip = library.create(name);
        // Warnings from building the clip are reported and cleared here, so those after the frame
        // loop come from stepping through its frames.
        for (const auto& m : warnings.messages) ADD_FAILURE() << m;
        warnings.messages.clear();
        // Every frame shows, and what it shows has a size.
        for (int f = 1; f <= clip->totalFrames(); ++f) {
            clip->gotoAndStop(f);
            // Catches a frame that none of the clip's children cover, which parses without trouble
            // but shows nothing.
            EXPECT_GT(clip->width(), 0) << "frame " << f;
        }
        for (const auto& m : warnings.messages) ADD_FAILURE() << m;
        warnings.messages.clear();
    }
}

// The shipped index names the file of every clip whose name does not say it.
TEST_F(ClipFilesTest, TheIndexMatchesTheFiles) {
    std::ifstream in(ClipLibrary::defaultDirectory() + "/" + ClipLibrary::INDEX_FILE);
    const std::string shipped((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Compared as whole text, so the order of the lines and the line endings count as well as the
    // names.
    EXPECT_EQ(shipped, library.makeIndex()) << "after changing clip files run: build/dev/src/tools/cliptool --write-index";
}

// The children and frames that the standard popups rely on.
TEST_F(ClipFilesTest, StandardPopupsHaveTheirChildrenAndFrames) {
    const std::vector<std::string> topGraphicLabels = {
        "brokenRecord", "record", "email", "share", "speaker", "powerUp", "powerUpSale", "coins",
        "findFriends", "tickets", "vip", "trash", "logOut", "noLikes", "location", "compatibility",
        "boostDescription", "videoAD", "gift", "vipProfile", "facebookSignIn", "coinSale", "ticketSale", "mastered",
        "blockUser", "reportUser", "appleMusicIcon", "protectPrivacy", "multiLinks"};
    // An ASSERT in here leaves the lambda only, so the test goes on to its next check when one
    // button is absent.
    auto expectButton = [](const MovieClipPtr& button, const std::string& where) {
        ASSERT_NE(button, nullptr) << where;
        EXPECT_TRUE(button->frameOfLabel("normal")) << where;
        EXPECT_TRUE(button->frameOfLabel("clicked")) << where;
        EXPECT_NE(button->getDescendantAs<TextField>("text"), nullptr) << where;
    };

    auto normal = library.create("popups_PopUpNormal");
    EXPECT_EQ(normal->getChildAt(0), normal->getChildByName("background")) << "the background is the first child";
    EXPECT_NE(normal->getDescendantAs<TextField>("title"), nullptr);
    EXPECT_NE(normal->getDescendantAs<TextField>("text"), nullptr);
    expectButton(normal->getDescendantAs<MovieClip>("button"), "button");
    auto top = normal->getDescendantAs<MovieClip>("topGraphic");
    ASSERT_NE(top, nullptr);
    for (const auto& label : topGraphicLabels) EXPECT_TRUE(top->frameOfLabel(label)) << label;
    // Its frames are alternatives chosen by label. If it played, it would run through them instead
    // of holding the chosen one.
    EXPECT_FALSE(top->isPlaying());

    auto two = library.create("popups_PopUpTwoButtons");
    for (const char* frame : {"noElement", "noElementOrange"}) {
        SCOPED_TRACE(frame);
        two->gotoAndStop(std::string_view(frame));
        EXPECT_EQ(two->currentFrameLabel(), frame);
        EXPECT_EQ(two->getChildAt(0), two->getChildByName("background"));
        for (const char* name : {"topGraphic", "title", "text"}) EXPECT_NE(two->getChildByName(name), nullptr) << name;
        // Fetched anew for each frame, since the two styles do not share all their children.
        expectButton(two->getDescendantAs<MovieClip>("yesButton"), "yesButton");
        expectButton(two->getDescendantAs<MovieClip>("noButton"), "noButton");
    }
    two->gotoAndStop("noElement");
    // Kept across the change of frame to compare the two objects. Code that sets up a button must
    // go to the style's frame first and fetch the button then, or it changes the one that is not
    // shown.
    auto destructive = two->getChildByName("noButton");
    two->gotoAndStop("noElementOrange");
    EXPECT_NE(two->getChildByName("noButton"), destructive) << "each style has a no button of its own";

    // These stand as clips of their own outside the popups but must meet the same button rules.
    for (const char* share : {"buttons_FacebookButton", "buttons_TwitterButton", "buttons_LargeButtonEmail",
                              "buttons_LargeButtonText"})
        expectButton(library.create(share), share);
}

}  // namespace
}  // namespace qx
