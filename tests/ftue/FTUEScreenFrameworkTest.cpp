/*
 * Follows a screen key on its way to a running onboarding screen. A key's text is looked up in the
 * table of screen definitions, the table gives a class name, and the screen manager builds the
 * screen registered under that name and hands it its data. The key tests need no fixture, the
 * table tests also read the client log, and the base screen tests either go through the screen
 * manager or drive a recording screen directly. Failures on this path show up as an empty result
 * together with a log entry, so the tests look at both.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "core/value/ClassName.h"
#include "ftue/FTUEScreenDefinitions.h"
#include "ftue/FTUEScreenKey.h"
#include "ftue/screens/FTUEScreenBase.h"
#include "platform/display/MovieClip.h"
#include "support/CoreFixture.h"
#include "FTUEFixture.h"

namespace qx {
namespace {

// The texts are gathered in a set, so two keys sharing a text would leave it too small, and a
// further key with a new text would make it too large.
TEST(FTUEScreenKeyTest, TheEightKeysCarryTheirTextsAndNoFurtherKeyCanBeMade) {
    std::set<std::string> texts;
    for (const FTUEScreenKey* key : FTUEScreenKey::values()) {
        texts.insert(key->toString());
        // Compares pointers: looking up a key's text must lead back to the very same key object,
        // not to an equal copy.
        EXPECT_EQ(FTUEScreenKey::fromString(key->text()), key);
    }
    EXPECT_EQ(texts, (std::set<std::string>{
                         "FTUEScreenKeys.INTRO", "FTUEScreenKeys.PERSONALIZE", "FTUEScreenKeys.LOADING_PLAYLISTS",
                         "FTUEScreenKeys.NEW_USER_PICK_PLAYLIST", "FTUEScreenKeys.NEW_USER_PLAYLIST_SELECTED",
                         "FTUEScreenKeys.RETURNING_USER_DATA_SAVED", "FTUEScreenKeys.LAPSED_HIGH_PICK_PLAYLIST",
                         "FTUEScreenKeys.ACTIVE_SHOW_PLAYLISTS"}));
    // The refusal comes back as the left side of the Either, so the caller gets an error to read
    // and no key.
    const Either further = FTUEScreenKey::create("FTUEScreenKeys.MORE");
    EXPECT_TRUE(further.isLeft());
    EXPECT_EQ(further.getLeft().text(), "Cannot create more FTUEScreenKeys");
    EXPECT_FALSE(FTUEScreenKey::INTRO == FTUEScreenKey::NEW_USER_PLAYLIST_SELECTED);
}

class FTUEScreenDefinitionsTest : public test::CoreFixture {};

// Two keys, INTRO and NEW_USER_PLAYLIST_SELECTED, share the class FTUEIntro, so a class name alone
// does not tell which key was asked for.
TEST_F(FTUEScreenDefinitionsTest, EveryKeyNamesItsScreenClassAndTheTableIsInstalled) {
    const struct {
        const FTUEScreenKey& key;
        const char* screenClass;
    } cases[] = {
        {FTUEScreenKey::INTRO, "FTUEIntro"},
        {FTUEScreenKey::PERSONALIZE, "FTUEPersonalizePlaylists"},
        {FTUEScreenKey::LOADING_PLAYLISTS, "FTUELoadingPlaylists"},
        {FTUEScreenKey::NEW_USER_PICK_PLAYLIST, "FTUENewUserPickPlaylist"},
        {FTUEScreenKey::NEW_USER_PLAYLIST_SELECTED, "FTUEIntro"},
        {FTUEScreenKey::RETURNING_USER_DATA_SAVED, "FTUEAccountDataSaved"},
        {FTUEScreenKey::LAPSED_HIGH_PICK_PLAYLIST, "FTUELapsedPickPlaylist"},
        {FTUEScreenKey::ACTIVE_SHOW_PLAYLISTS, "FTUEShowPlaylists"},
    };
    // Asserted rather than expected, because the loop below calls through the installed pointer.
    ASSERT_EQ(IFTUEScreenDefinitions::installed(), &FTUEScreenDefinitions::instance());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key.toString());
        EXPECT_EQ(IFTUEScreenDefinitions::installed()->getScreenClassByKey(c.key.toString()),
                  std::optional<std::string>(c.screenClass));
    }
    // Keys that are found must leave the client log empty; the next test covers the entry an
    // unknown key makes.
    EXPECT_TRUE(clientLogs.entries.empty());
}

TEST_F(FTUEScreenDefinitionsTest, AKeyWithoutAScreenGivesNoneAndLogsIt) {
    EXPECT_EQ(FTUEScreenDefinitions::instance().getScreenClassByKey("FTUEScreenKeys.MORE"), std::nullopt);
    // Exactly one entry, and asserted, since the lines below read entry 0.
    ASSERT_EQ(clientLogs.entries.size(), 1u);
    EXPECT_NE(clientLogs.entries[0].message.find("Missing FTUEScreen"), std::string::npos);
    EXPECT_NE(clientLogs.entries[0].message.find("No FTUE Screen with key = FTUEScreenKeys.MORE"), std::string::npos);
}

class FTUEScreenBaseTest : public test::FTUEFixture {};

// A screen registered as no onboarding screen.
class NotAnOnboardingScreen : public Sprite {};

// Covers both outcomes of showing a screen: a key whose class is an onboarding screen becomes the
// current screen, and one whose class is not gives null and a log entry.
TEST_F(FTUEScreenBaseTest, TheScreenManagerBuildsTheKeysScreenWithItsDataAndRefusesOthers) {
    EXPECT_TRUE(ClassName::isRegistered("FTUEScreenBase"));
    const Value data = Value::object({{"presenter", "p"}});
    auto shown = screens->showFTUEScreen(FTUEScreenKey::INTRO.toString(), data);
    auto* intro = dynamic_cast<test::RecordingFTUEScreenBase*>(shown.get());
    ASSERT_NE(intro, nullptr);
    EXPECT_EQ(intro->name, "FTUEIntro");
    EXPECT_EQ(intro->data["presenter"].text(), "p");
    EXPECT_EQ(screens->getCurrentScreen(), shown);

    // The table still answers ACTIVE_SHOW_PLAYLISTS with this class name, but the class now
    // registered under it is a plain sprite, so the refusal has to come from the kind of object
    // and not from a missing key.
    standIns.add<NotAnOnboardingScreen>("FTUEShowPlaylists", "ftue.screens");
    EXPECT_EQ(screens->showFTUEScreen(FTUEScreenKey::ACTIVE_SHOW_PLAYLISTS.toString()), nullptr);
    EXPECT_TRUE(logged("no FTUE Screen with key = FTUEScreenKeys.ACTIVE_SHOW_PLAYLISTS"));
    // A refused screen must leave the one shown before it in place.
    EXPECT_EQ(screens->getCurrentScreen(), shown);
}

TEST_F(FTUEScreenBaseTest, AScreenCompletesOnce) {
    test::RecordingFTUEScreen<1> screen("FTUEIntro", Value());
    int completions = 0;
    screen.screenComplete.add([&] { ++completions; });
    screen.finish();
    screen.finish();
    EXPECT_EQ(completions, 1);
}

TEST_F(FTUEScreenBaseTest, FrameNumbersComeFromTheRecordedLabels) {
    test::RecordingFTUEScreen<1> screen("FTUEIntro", Value());
    auto clip = std::make_shared<MovieClip>();
    clip->setTotalFrames(40);
    clip->addFrameLabel("start", 1);
    clip->addFrameLabel("slide_in_end", 25);
    auto other = std::make_shared<MovieClip>();

    // Before any map is recorded a lookup gives 0 and logs, instead of reading the clip's labels
    // itself.
    EXPECT_EQ(screen.getFrameNum(clip, "start"), 0);
    EXPECT_TRUE(logged("the frame label map was never recorded"));
    screen.initFrameLabelMap({clip});
    EXPECT_EQ(screen.getFrameNum(clip, "slide_in_end"), 25);
    // A label that a recorded clip lacks gives 0 as well, but without the log entry about an
    // unrecorded clip, as checked further down.
    EXPECT_EQ(screen.getFrameNum(clip, "missing"), 0);
    // The difference has no sign: 25 - 1 = 24 in either order. A missing label counts as frame 0,
    // so the third case gives 25 - 0 = 25.
    EXPECT_EQ(screen.getFrameDiff(clip, "start", "slide_in_end"), 24);
    EXPECT_EQ(screen.getFrameDiff(clip, "slide_in_end", "start"), 24);
    EXPECT_EQ(screen.getFrameDiff(clip, "slide_in_end", "missing"), 25);
    EXPECT_FALSE(logged("the clip is not in the frame label map"));
    EXPECT_EQ(screen.getFrameNum(other, "start"), 0);
    EXPECT_TRUE(logged("the clip is not in the frame label map"));
    // Recording again replaces the map instead of adding to it: the first clip's label, 25 a
    // moment ago, now gives 0.
    screen.initFrameLabelMap({other});
    EXPECT_EQ(screen.getFrameNum(clip, "slide_in_end"), 0);
}

}  // namespace
}  // namespace qx
