/*
 * Checks how ClipLibrary turns JSON files into movie clips: children, labels, frame actions,
 * nesting, bad data, reading on demand and the index. Most tests write small files to a temporary
 * folder, ask for clips by name, then inspect the tree they get and the warnings captured
 * meanwhile. Order matters, because file text is read when a name first needs it and then kept, so
 * a file written later can go unseen. Animation moves on when a test advances the virtual loop.
 * The last test builds a library from bytes, without the folder.
 */
#include "platform/clips/ClipLibrary.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/Event.h"
#include "platform/Loop.h"
#include "platform/PlatformWarnings.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Shape.h"
#include "platform/display/TextField.h"
#include "platform/tween/EaseRegistry.h"
#include "platform/tween/Tween.h"
#include "support/TempDirectory.h"

namespace qx {
namespace {

// One frame of the loop at 60 frames a second, rounded up to whole milliseconds.
constexpr TimeMs FRAME = 17;

// A clip folder of its own, a virtual loop and captured warnings.
class ClipLibraryTest : public ::testing::Test {
protected:
    // Tweens are held outside the fixture, so any left over would reach the next test. This body
    // runs before the members are destroyed, while the loop still exists.
    ~ClipLibraryTest() override { Tween::killAll(); }

    // The temporary stream is closed at the end of the statement, so the file is complete before
    // the library can read it.
    void write(const std::string& file, const std::string& json) { std::ofstream(dir / file) << json; }

    test::TempDirectory dir;
    LoopScope scope;
    PlatformWarningCapture warnings;
    // Built while the folder is still empty. That works because files are read when a name is
    // asked for, not here.
    ClipLibrary library{dir.path()};
};

// The panel stops on frame 1, and frame 12 jumps back to frame 5. The spark is there on frames 5
// to 8 only and moves from x 0 to x 30. The part of a clip name before the underscore, feature,
// matches the file name feature.json that the tests use.
const char* const kFeatureFile = R"({
  "clips": {
    "feature_Panel": {
      "frames": 12,
      "labels": {"start": 1, "looping": 5, "end": 12},
      "actions": {"1": "stop", "12": {"gotoAndPlay": "looping"}},
      "children": [
        {"name": "background", "shapes": [{"roundRect": [0, 0, 200, 100, 20], "fill": "#20A7FC"}]},
        {"name": "title", "text": {"text": "Hello", "width": 180, "height": 40, "font": "Museo Sans Rounded 900",
                                    "size": 24, "color": "#FFFFFF", "align": "center"}, "x": 10, "y": 10},
        {"name": "badge", "clip": "feature_Badge", "x": 150, "y": 60},
        {"name": "spark", "shapes": [{"circle": [0, 0, 5], "fill": "#FEE93B"}], "frames": [5, 8],
         "x": 0, "tween": true, "keyframes": [{"frame": 8, "x": 30}]}
      ]
    },
    "feature_Badge": {
      "frames": 2,
      "labels": {"normal": 1, "clicked": 2},
      "children": [{"name": "label", "text": {"text": "3", "font": "Museo Sans Rounded 500", "size": 12}}]
    }
  }
})";

TEST_F(ClipLibraryTest, BuildsChildrenLabelsAndActionsFromData) {
    write("feature.json", kFeatureFile);
    auto panel = library.create("feature_Panel");
    // front() is evaluated only when the check fails, which means there is at least one message to
    // read.
    EXPECT_TRUE(warnings.messages.empty()) << warnings.messages.front();
    EXPECT_EQ(panel->totalFrames(), 12);
    EXPECT_EQ(panel->frameOfLabel("looping"), 5);
    EXPECT_FALSE(panel->isPlaying()) << "the first frame's action stops it";

    ASSERT_NE(panel->getDescendantAs<Shape>("background"), nullptr);
    auto title = panel->getDescendantAs<TextField>("title");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text(), "Hello");
    EXPECT_EQ(title->x(), 10);
    EXPECT_EQ(title->boxWidth(), 180);
    EXPECT_EQ(title->defaultTextFormat().color, 0xFFFFFFu);
    EXPECT_EQ(title->defaultTextFormat().align, TextAlign::Center);
    EXPECT_TRUE(title->embedFonts());
    // A dotted path goes down one named child at a time: badge first, then label inside it.
    auto label = panel->getDescendantAs<TextField>("badge.label");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), "3");
    EXPECT_EQ(panel->getDescendant("badge.missing"), nullptr);
    EXPECT_EQ(panel->getDescendant("title.anything"), nullptr) << "a text field holds no children";
    EXPECT_TRUE(panel->getDescendantAs<MovieClip>("badge")->isPlaying()) << "a clip without actions plays";

    // Children of some frames only, moving between their keyframes.
    EXPECT_EQ(panel->getChildByName("spark"), nullptr);
    panel->gotoAndStop(6);
    ASSERT_NE(panel->getChildByName("spark"), nullptr);
    // The spark goes from 0 to 30 in the three steps from frame 5 to frame 8, so one step in, on
    // frame 6, it stands at 10.
    EXPECT_DOUBLE_EQ(panel->getChildByName("spark")->x(), 10);

    // The last frame's action loops from "looping".
    panel->gotoAndPlay(11);
    scope.loop().advance(FRAME * 2);
    // The first step reaches 12, whose action jumps to 5 within the same step; the second moves on
    // to 6.
    EXPECT_EQ(panel->currentFrame(), 6);

    // Every instance is new.
    auto other = library.create("feature_Panel");
    EXPECT_NE(other->getChildByName("title"), panel->getChildByName("title"));
    EXPECT_EQ(other->currentFrame(), 1);
}

TEST_F(ClipLibraryTest, UnknownNamesGiveEmptyClips) {
    write("feature.json", R"({"clips": {"feature_Holder": {"children": [{"name": "inner", "clip": "feature_Gone"}]}}})");
    auto missing = library.create("nothing_Here");
    // An unknown name gives an empty clip of one frame and a warning instead of null, so callers
    // can go on using the result.
    ASSERT_NE(missing, nullptr);
    EXPECT_EQ(missing->numChildren(), 0);
    EXPECT_EQ(missing->totalFrames(), 1);
    EXPECT_TRUE(warnings.contains("no clip \"nothing_Here\""));
    EXPECT_FALSE(library.has("nothing_Here"));

    auto holder = library.create("feature_Holder");
    ASSERT_NE(holder->getDescendantAs<MovieClip>("inner"), nullptr) << "an empty clip stands in";
    EXPECT_TRUE(warnings.contains("feature.json: clip \"feature_Holder\" child \"inner\": no clip \"feature_Gone\""));
}

TEST_F(ClipLibraryTest, BadDataIsReportedWithFileAndClipAndSkipped) {
    struct Case {
        const char* clip;     // the clip's JSON
        const char* warning;  // part of the warning
        int children;         // children that survive on frame 1
    };
    // An error costs as little as it can: a bad shape loses its child, an unknown key or a bad
    // keyframe is passed over, and a bad label leaves the clip in place. The case without a
    // warning is valid, because its two children of one name share no frame. A count of -1 means
    // the whole clip is left out.
    const Case cases[] = {
        {R"({"children": [{"name": "a", "shapes": [{"rect": [0, 0, 10]}]}, {"name": "b", "shapes": [{"rect": [0, 0, 1, 1], "fill": "#000000"}]}]})",
         "\"rect\" is [x, y, width, height]", 1},
        {R"({"frames": 2, "labels": {"late": 3}})", "label \"late\": its frame must lie within 1..2", 0},
        {R"({"children": [{"name": "a", "text": {}}, {"name": "a", "text": {}}]})", "another child of that name", 1},
        {R"({"frames": 3, "children": [{"name": "a", "text": {}, "frames": [1, 2]}, {"name": "a", "text": {}, "frames": 3}]})", "", 1},
        {R"({"children": [{"name": "a", "shapes": [], "text": {}}]})", "exactly one of", 0},
        {R"({"children": [{"name": "a", "shapes": [{"circle": [0, 0, 4], "fill": "blue"}]}]})", "a fill is a colour", 0},
        {R"({"children": [{"name": "a", "text": {}, "frames": [1, 4]}]})", "\"frames\" must be a frame", 0},
        {R"({"actions": {"1": {"gotoAndPlay": "nowhere"}}})", "unknown label \"nowhere\"", 0},
        {R"({"children": [{"name": "a", "text": {}, "colour": "#FFFFFF"}]})", "unknown key \"colour\"", 1},
        {R"({"children": [{"name": "a", "text": {}, "keyframes": [{"frame": 1, "x": 3}]}]})", "keyframe skipped", 1},
        {R"({"frames": 0})", "\"frames\" must be a whole number", -1},
    };
    int i = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.clip);
        warnings.messages.clear();
        const std::string name = "bad_Clip" + std::to_string(i++);
        // A new library for each case, so clips from earlier cases cannot play a part.
        ClipLibrary lib(dir.path());
        // Wraps the case as a whole file, so the first one reads {"clips": {"bad_Clip0": ...}}.
        lib.addJson(std::string(R"({"clips": {")") + name + "\": " + c.clip + "}}", "bad.json");
        if (*c.warning) {
            // Checked before create is called, so text given to addJson is judged at once, unlike
            // a clip from the folder, which is judged when first asked for.
            EXPECT_TRUE(warnings.contains("bad.json: clip \"" + name + "\"")) << warnings.messages.size();
            EXPECT_TRUE(warnings.contains(c.warning));
        } else {
            EXPECT_TRUE(warnings.messages.empty()) << warnings.messages.front();
        }
        if (c.children < 0) {
            EXPECT_FALSE(lib.has(name)) << "the clip is left out";
            continue;
        }
        auto clip = lib.create(name);
        EXPECT_EQ(clip->numChildren(), c.children);
    }
}

TEST_F(ClipLibraryTest, AGoToMayMoveANamedChildClipEachTimeTheFrameComesRound) {
    write("char.json", R"({"clips": {
      "char_Loop": {"frames": 4, "actions": {"3": {"gotoAndPlay": "wink", "child": "head"}}, "children": [
        {"name": "head", "clip": "char_Head"}]},
      "char_Head": {"frames": 6, "labels": {"wink": 4}, "actions": {"1": "stop", "6": "stop"}}}})");
    auto loop = library.create("char_Loop");
    EXPECT_TRUE(warnings.messages.empty()) << warnings.messages.front();
    auto head = loop->getDescendantAs<MovieClip>("head");
    ASSERT_TRUE(head);
    // The head waits on frame 1 because of its own stop action, so any later movement comes from
    // the parent's action.
    EXPECT_EQ(head->currentFrame(), 1);
    scope.loop().advance(FRAME * 2);  // frame 3
    // Two steps lead from frame 1 to 3, where the action sends the head to its label wink on frame
    // 4.
    EXPECT_EQ(loop->currentFrame(), 3);
    EXPECT_EQ(head->currentFrame(), 4) << "the child plays from its label";
    // The loop passes 4, 1 and 2 on its way back to 3. Meanwhile the head plays 5 and 6 and stops
    // there, so standing at 4 again proves that the action ran a second time.
    scope.loop().advance(FRAME * 4);  // round again: the head stopped at 6, frame 3 restarts it
    EXPECT_EQ(loop->currentFrame(), 3);
    EXPECT_EQ(head->currentFrame(), 4);
    EXPECT_TRUE(head->isPlaying());

    struct Case {
        const char* action;
        const char* warning;
    };
    // The action is judged against the child's clip, which below has 6 frames and the label wink:
    // frame 9 and the label nowhere do not exist there. The child itself must be a named child
    // clip, and play cannot be aimed at a child.
    const Case cases[] = {
        {R"({"gotoAndPlay": "nowhere", "child": "head"})", "child \"head\" does not have"},
        {R"({"gotoAndStop": 9, "child": "head"})", "frame 9, which child"},
        {R"({"gotoAndPlay": "wink", "child": "hat"})", "\"hat\", which is no child clip"},
        {R"({"gotoAndPlay": "wink", "child": ""})", "names the child and a frame or label"},
        {R"({"play": 1, "child": "head"})", "an action is"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.action);
        warnings.messages.clear();
        ClipLibrary lib(dir.path());
        lib.addJson(std::string(R"({"clips": {"x_Loop": {"frames": 2, "actions": {"2": )") + c.action +
                        R"(}, "children": [{"name": "head", "clip": "x_Head"}]}, "x_Head": {"frames": 6, "labels": {"wink": 4}}}})",
                    "x.json");
        lib.create("x_Loop");
        // The message is chosen with a test for an empty list, since the expected warning may be
        // absent because there was none at all.
        EXPECT_TRUE(warnings.contains(c.warning)) << (warnings.messages.empty() ? "" : warnings.messages.front());
    }
}

TEST_F(ClipLibraryTest, FilesThatAreNotJsonAreReportedWithTheirLine) {
    // The stray comma after the brace is on the third line of the text, which is the line the
    // warning must name.
    write("broken.json", "{\n  \"clips\": {\n    \"broken_A\": {,}\n  }\n}\n");
    EXPECT_FALSE(library.has("broken_A"));
    EXPECT_TRUE(warnings.contains("broken.json: line 3: not JSON"));
}

TEST_F(ClipLibraryTest, ClipsThatHoldThemselvesAreCut) {
    write("loop.json", R"({"clips": {
      "loop_A": {"children": [{"name": "b", "clip": "loop_B"}]},
      "loop_B": {"children": [{"name": "a", "clip": "loop_A"}]}}})");
    auto a = library.create("loop_A");
    // The warning spells out the path that closes the circle, so the child to change can be found
    // from it.
    EXPECT_TRUE(warnings.contains("holds itself (loop_A > loop_B > loop_A)"));
    ASSERT_NE(a->getDescendant("b.a"), nullptr);
    // The second loop_A is cut to an empty clip rather than removed, so the path b.a still leads
    // to an object.
    EXPECT_EQ(a->getDescendantAs<MovieClip>("b.a")->numChildren(), 0);
}

TEST_F(ClipLibraryTest, FilesAreReadWhenNeededAndOnce) {
    write("feature.json", kFeatureFile);
    // Serves as a tripwire: parsing this file at any point gives a warning.
    write("zzz.json", "not json");
    library.create("feature_Badge");
    EXPECT_TRUE(warnings.messages.empty()) << "the prefix's file alone is read";
    // A changed file is not read again.
    write("feature.json", R"({"clips": {}})");
    // Two frames show the text read earlier is still in use. A second read would find no such clip
    // and give an empty one of a single frame.
    EXPECT_EQ(library.create("feature_Badge")->totalFrames(), 2);
    // A name without a file of its prefix reads every file once, and parses those that define it.
    EXPECT_FALSE(library.has("Unprefixed"));
    EXPECT_TRUE(warnings.messages.empty()) << "zzz.json defines no such clip: left unparsed";
    write("other.json", R"({"clips": {"Shared": {"frames": 3}, "Holder": {"children": [{"name": "s", "clip": "Shared"}]}}})");
    EXPECT_FALSE(library.has("Shared")) << "files added after the first full read are not read";
    // Comes too late as well: the text taken in before is kept, so Late is absent from the names
    // and the old text still fails to parse.
    write("zzz.json", R"({"clips": {"Late": {}}})");
    // Listing the names needs every file parsed, which is why the warning about zzz.json appears
    // only now.
    EXPECT_EQ(library.names(), (std::vector<std::string>{"feature_Badge", "feature_Panel"}));
    EXPECT_TRUE(warnings.contains("zzz.json")) << "parsed from the text read the first time";
}

TEST_F(ClipLibraryTest, ANameWithoutItsOwnFileParsesOnlyTheFilesThatDefineIt) {
    write("holders.json", R"({"clips": {"Holder": {"children": [{"name": "s", "clip": "Shared"}]}}})");
    write("shared.json", R"({"clips": {"Shared": {"frames": 3}}})");
    // Names Holder as a child but does not define it. A search for the bare name would pick this
    // file by mistake.
    write("user.json", R"({"clips": {"Maker": {"children": [{"name": "h", "clip": "Holder"}]}, "Shared2": {}}})");
    write("zzz.json", "not json");
    auto holder = library.create("Holder");
    ASSERT_NE(holder->getChildByName("s"), nullptr);
    EXPECT_EQ(std::static_pointer_cast<MovieClip>(holder->getChildByName("s"))->totalFrames(), 3);
    EXPECT_TRUE(warnings.messages.empty()) << "user.json and zzz.json are left unparsed";
    EXPECT_NE(library.create("Maker")->getDescendant("h.s"), nullptr);
    EXPECT_TRUE(warnings.messages.empty());
    // The names come out sorted and include Shared2, although nothing has asked for it.
    EXPECT_EQ(library.names(), (std::vector<std::string>{"Holder", "Maker", "Shared", "Shared2"}));
    EXPECT_TRUE(warnings.contains("zzz.json"));
}

TEST_F(ClipLibraryTest, AFilesClipsAreMadeWhenFirstAskedForWithTheirWarningsThen) {
    write("feature.json", R"({"clips": {"feature_Good": {"frames": 2},
                                        "feature_Bad": {"frames": 2, "labels": {"late": 3}}}})");
    EXPECT_EQ(library.create("feature_Good")->totalFrames(), 2);
    // Both clips are in the file just read, so the silence shows that reading a file does not yet
    // judge each clip in it.
    EXPECT_TRUE(warnings.messages.empty()) << "feature_Bad is not made yet";
    // A label outside the frames is dropped with a warning, while the clip keeps its two frames.
    EXPECT_EQ(library.create("feature_Bad")->totalFrames(), 2);
    EXPECT_TRUE(warnings.contains("feature.json: clip \"feature_Bad\""));
    EXPECT_TRUE(warnings.contains("label \"late\""));
    warnings.messages.clear();
    library.create("feature_Bad");
    // The definition is made once and its warnings with it, though each create still gives a new
    // instance.
    EXPECT_TRUE(warnings.messages.empty()) << "made once";
}

TEST_F(ClipLibraryTest, TheIndexSendsANameWithoutItsOwnFileToItsFileAlone) {
    write("holders.json", R"({"clips": {"Holder": {"frames": 2}}})");
    write("copies.json", R"({"clips": {"Holder": {"frames": 5}}})");
    write("other.json", R"({"clips": {"Stale": {"frames": 4}}})");
    // A line holds a clip name, a tab and a file name. The second entry points to a file that
    // lacks the clip and the third has no tab; neither may cause a warning when Holder is created.
    write(ClipLibrary::INDEX_FILE, "Holder\tholders.json\nStale\tcopies.json\nbroken line\n");
    // The frame counts tell the files apart: 2 comes from holders.json, 5 would come from
    // copies.json.
    EXPECT_EQ(library.create("Holder")->totalFrames(), 2);
    EXPECT_TRUE(warnings.messages.empty()) << "copies.json, which also defines it, is not parsed";
    // An index that names the wrong file still finds the clip, in the files that define it.
    EXPECT_EQ(library.create("Stale")->totalFrames(), 4);
    // The rebuilt index sends Stale to the file that really defines it, leaves out the broken line
    // and keeps Holder at holders.json although copies.json defines it too.
    EXPECT_EQ(library.makeIndex(), "Holder\tholders.json\nStale\tother.json\n");
}

TEST_F(ClipLibraryTest, BitmapsComeFromTheAssetsFolderAndAreShared) {
    // The library reads <assets>/clips; pictures are named below <assets>.
    std::filesystem::create_directories(dir / "clips");
    std::filesystem::create_directories(dir / "images");
    // The colour is in ARGB order, so this is opaque green, and the same value must come back
    // after the trip through the PNG file.
    BitmapData(4, 3, true, 0xFF00FF00).savePng(dir / "images/dot.png");
    // Written directly, because write puts its files in the folder itself and this one belongs in
    // clips below it.
    std::ofstream(dir / "clips/pics.json") << R"({"clips": {"pics_Two": {"children": [
        {"name": "dot", "bitmap": "images/dot.png", "x": 5},
        {"name": "gone", "bitmap": "images/gone.png"}]}}})";
    ClipLibrary pictures(dir / "clips");
    auto a = pictures.create("pics_Two");
    auto dot = a->getDescendantAs<Bitmap>("dot");
    ASSERT_NE(dot, nullptr);
    ASSERT_NE(dot->bitmapData(), nullptr);
    EXPECT_EQ(dot->bitmapData()->width(), 4);
    EXPECT_EQ(dot->bitmapData()->getPixel32(1, 1), 0xFF00FF00u);
    EXPECT_EQ(dot->x(), 5);
    // Instances are new but the pixels are shared: both bitmaps point to the same BitmapData, so
    // drawing into one would change the other.
    EXPECT_EQ(pictures.create("pics_Two")->getDescendantAs<Bitmap>("dot")->bitmapData(), dot->bitmapData());
    ASSERT_NE(a->getDescendantAs<Bitmap>("gone"), nullptr);
    // A picture that cannot be read leaves the Bitmap in place without data, so code that wants
    // the pixels must check for null.
    EXPECT_EQ(a->getDescendantAs<Bitmap>("gone")->bitmapData(), nullptr);
    EXPECT_TRUE(warnings.contains("pics.json: clip \"pics_Two\": the picture images/gone.png cannot be read"));
}

TEST_F(ClipLibraryTest, ADestroyedClipEndsItsTweensAndScripts) {
    write("feature.json", kFeatureFile);
    int calls = 0;
    {
        // The one owning pointer to the clip. The tweens get weak pointers, so the clip and its
        // badge go at the closing brace with tweens and script still pending.
        auto panel = library.create("feature_Panel");
        panel->addFrameScript(2, [&] { ++calls; });
        panel->play();
        Tween::to(std::weak_ptr<ITweenTarget>(panel), 1, {{"alpha", 0}}, {.onComplete = [&] { ++calls; }});
        Tween::to(std::weak_ptr<ITweenTarget>(panel->getDescendantAs<MovieClip>("badge")), 1, {{"frame", 2}},
                  {.onUpdate = [&] { ++calls; }});
    }
    // Long enough for the script and both tweens to have fired if any of them had survived the
    // clip.
    scope.loop().advance(2000);
    EXPECT_EQ(calls, 0);
}

// A library from bytes: its own clips only, no file read, each create a new instance; bytes
// that are no library or exceed the limits give none.
TEST_F(ClipLibraryTest, ALibraryFromBytesIsDataOnlyAndBounded) {
    // Has the same name as the root in the bytes but three frames, so the folder holds a rival
    // that must have no influence.
    write("lib_Root.json", R"({"clips": {"lib_Root": {"frames": 3}}})");
    std::filesystem::create_directories(std::filesystem::path(dir.path()) / "images");
    const std::string bytes = R"({"root": "lib_Root", "clips": {
      "lib_Root": {"children": [{"name": "badge", "clip": "lib_Badge"}]},
      "lib_Badge": {"frames": 2, "labels": {"a": 1, "b": 2}, "actions": {"1": ["stop", {"dispatch": "click"}]},
                    "children": [{"name": "pic", "bitmap": "images/secret.png"},
                                 {"name": "ext", "clip": "feature_Panel"}]}}})";
    const auto loaded = ClipLibrary::fromBytes(bytes, "https://cdn/lib");
    ASSERT_TRUE(loaded.library) << loaded.error;
    EXPECT_EQ(loaded.library->root(), "lib_Root");
    auto one = loaded.library->create(loaded.library->root());
    auto two = loaded.library->create(loaded.library->root());
    // The definitions are shared, the instances are not: each create builds a tree of its own.
    EXPECT_NE(one, two);
    auto badge = one->getDescendantAs<MovieClip>("badge");
    ASSERT_TRUE(badge);
    EXPECT_EQ(badge->totalFrames(), 2);
    EXPECT_EQ(badge->getDescendantAs<MovieClip>("ext")->totalFrames(), 1) << "no clip from the folder";
    int clicks = 0;
    badge->addEventListener("click", [&](Event&) { ++clicks; });
    badge->gotoAndStop(2);
    // The actions of frame 1 first ran while the clip was being built, before the listener was
    // there. Leaving the frame and coming back runs them again with the listener in place.
    badge->gotoAndStop(1);
    EXPECT_EQ(clicks, 0) << "its art dispatches nothing";
    EXPECT_FALSE(badge->isPlaying()) << "its other actions stay";
    EXPECT_FALSE(loaded.library->has("lib_Root.json"));
    // The root name comes from the bytes, so a library opened on a folder has none.
    EXPECT_TRUE(ClipLibrary(dir.path()).root().empty());

    struct Case {
        const char* what;
        std::string bytes;
        // Left as {} in a case, this keeps the default limits.
        ClipLibrary::Limits limits;
    };
    ClipLibrary::Limits tight;
    // The valid library above is longer than 100 bytes, so its size alone is the reason it is
    // refused.
    tight.maxBytes = 100;
    ClipLibrary::Limits fewFrames;
    // One below the six frames of the case that uses it.
    fewFrames.maxFrames = 5;
    ClipLibrary::Limits fewObjects;
    fewObjects.maxObjects = 50;
    // Few definitions that grow into many objects: r holds 4 of a, each a holds 4 of b, and each b
    // holds 2 shapes, so the full tree has 4 + 16 + 32 = 52 children. That exceeds the limit of
    // 50, though the text lists just 10, so the limit has to count what would be built.
    const std::string fanOut = R"({"root": "r", "clips": {
      "r": {"children": [{"clip": "a"}, {"clip": "a"}, {"clip": "a"}, {"clip": "a"}]},
      "a": {"children": [{"clip": "b"}, {"clip": "b"}, {"clip": "b"}, {"clip": "b"}]},
      "b": {"children": [{"shape": {"rect": [0, 0, 1, 1], "fill": "#000000"}}, {"shape": {"rect": [0, 0, 1, 1], "fill": "#000000"}}]}}})";
    const std::vector<Case> refused = {
        {"not JSON", "MZ\x90\x00 code", {}},
        {"no root", R"({"clips": {"r": {}}})", {}},
        {"a root it lacks", R"({"root": "x", "clips": {"r": {}}})", {}},
        {"too many bytes", bytes, tight},
        {"too many frames", R"({"root": "r", "clips": {"r": {"frames": 6}}})", fewFrames},
        {"too many objects", fanOut, fewObjects},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.what);
        const auto r = ClipLibrary::fromBytes(c.bytes, "lib", c.limits);
        EXPECT_FALSE(r.library);
        // A refusal gives an error text and no library, so callers can test the library pointer
        // and then show the error.
        EXPECT_FALSE(r.error.empty());
    }
    // The same bytes load here, which proves that the refusal above came from the limit and not
    // from the data.
    EXPECT_TRUE(ClipLibrary::fromBytes(fanOut, "lib").library) << "within the default limits";
}

}  // namespace
}  // namespace qx
