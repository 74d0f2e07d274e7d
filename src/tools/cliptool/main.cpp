// cliptool: renders a clip of the art at one of its frames into a PNG, headless, for review.
//
//   cliptool <linkageName> [--frame=N | --label=L | --sheet] [--scale=S] [--background=#RRGGBB]
//            [--canvas] [--clips=DIR] -o out.png
//   cliptool --list [--clips=DIR]
//   cliptool --write-index [--clips=DIR]      (rewrites the folder's index of clip files)
//
// The picture holds the clip's bounds with a small margin; --canvas puts the clip in the middle
// of the 640 x 1136 design canvas instead; --sheet shows every frame, six to a row. Exit codes: 0 written, 1 bad arguments, 2 unknown
// clip or frame, 3 the picture could not be written.

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/clips/ClipLibrary.h"
#include "platform/display/DisplayRenderer.h"
#include "platform/display/Sprite.h"

namespace {

// Counted in clip units, so it grows with the picture: at --scale=2 the margin is 16 pixels.
constexpr double kMargin = 8;
constexpr int kCanvasWidth = 640;
constexpr int kCanvasHeight = 1136;
constexpr int kSheetColumns = 6;

// Returns the exit code for bad arguments, so that main can end with "return usage(...)".
int usage(const char* message) {
    std::fprintf(stderr,
                 "%s\nusage: cliptool <linkageName> [--frame=N | --label=L | --sheet] [--scale=S] [--background=#RRGGBB] "
                 "[--canvas] [--clips=DIR] -o out.png\n       cliptool --list [--clips=DIR]\n"
                 "       cliptool --write-index [--clips=DIR]\n",
                 message);
    return 1;
}

// The # is optional, but six characters must follow: "#FF8000" gives 0xFF8000, and the short form
// "#F80" gives nullopt.
std::optional<std::uint32_t> parseColor(std::string_view s) {
    if (s.starts_with('#')) s.remove_prefix(1);
    if (s.size() != 6) return std::nullopt;
    char* end = nullptr;
    // strtoul needs a terminated string, which a string_view does not promise.
    const std::string text(s);
    const unsigned long v = std::strtoul(text.c_str(), &end, 16);
    // strtoul stops at the first character that is no hex digit, so "12G456" leaves end at the G
    // and is refused.
    if (*end != '\0') return std::nullopt;
    return static_cast<std::uint32_t>(v);
}

}  // namespace

int main(int argc, char** argv) {
    std::string name, output, label, clipsDir = qx::ClipLibrary::defaultDirectory();
    // Optional, so that --frame=0 differs from no --frame at all. atoi also gives 0 for text that
    // is no number, and the range check below then refuses it.
    std::optional<int> frame;
    std::optional<std::uint32_t> background;
    double scale = 1;
    bool list = false, writeIndex = false, canvas = false, sheet = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        // The text after the key, "2" for "--scale=2". It may only be used once starts_with has
        // matched that key.
        auto value = [&](std::string_view key) { return a.substr(key.size()); };
        // Options may come in any order, and a repeated one replaces the earlier value. An -o with
        // nothing after it misses its own branch and ends as an unknown option.
        if (a == "--list") list = true;
        else if (a == "--write-index") writeIndex = true;
        else if (a == "--canvas") canvas = true;
        else if (a == "--sheet") sheet = true;
        else if (a == "-o" && i + 1 < argc) output = argv[++i];
        else if (a.starts_with("--output=")) output = value("--output=");
        else if (a.starts_with("--frame=")) frame = std::atoi(std::string(value("--frame=")).c_str());
        else if (a.starts_with("--label=")) label = value("--label=");
        else if (a.starts_with("--scale=")) scale = std::atof(std::string(value("--scale=")).c_str());
        else if (a.starts_with("--clips=")) clipsDir = value("--clips=");
        else if (a.starts_with("--background=")) {
            background = parseColor(value("--background="));
            if (!background) return usage("--background takes a colour #RRGGBB");
        } else if (a.starts_with("-")) return usage(("unknown option " + std::string(a)).c_str());
        else if (name.empty()) name = a;
        else return usage("one clip at a time");
    }
    // Opened only after all arguments are read, so that --clips works in any position.
    qx::ClipLibrary library(clipsDir);
    // The index and the list need neither a clip name nor an output file, so both return before
    // those checks. With both options given, the index is written and nothing is listed.
    if (writeIndex) {
        const std::string path = clipsDir + "/" + qx::ClipLibrary::INDEX_FILE;
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << library.makeIndex();
        // Buffered output can fail as late as the flush. A file that could not be opened leaves
        // the stream in a failed state, so this test catches that too.
        if (!out.flush()) {
            std::fprintf(stderr, "cliptool: %s could not be written\n", path.c_str());
            return 3;
        }
        std::printf("%s\n", path.c_str());
        return 0;
    }
    if (list) {
        for (const auto& n : library.names()) std::printf("%s\n", n.c_str());
        return 0;
    }
    if (name.empty()) return usage("no clip named");
    if (output.empty()) return usage("no output file (-o out.png)");
    // Each condition counts as 0 or 1, so a sum above 1 means that two or more were given. An
    // empty --label= counts as not given.
    if (int(bool(frame)) + int(!label.empty()) + int(sheet) > 1)
        return usage("--frame, --label and --sheet exclude each other");
    if (sheet && canvas) return usage("--sheet and --canvas exclude each other");
    // The negated comparison also refuses NaN, which a test for scale <= 0 would let through. Text
    // that is no number becomes 0 in atof and is refused as well.
    if (!(scale > 0) || scale > 16) return usage("--scale takes a number above 0, at most 16");
    if (!library.has(name)) {
        std::fprintf(stderr, "cliptool: no clip \"%s\" in %s\n", name.c_str(), clipsDir.c_str());
        return 2;
    }

    auto clip = library.create(name);
    if (!label.empty()) {
        if (!clip->frameOfLabel(label)) {
            std::fprintf(stderr, "cliptool: clip \"%s\" has no frame label \"%s\"\n", name.c_str(), label.c_str());
            return 2;
        }
        clip->gotoAndStop(label);
    } else if (frame) {
        // Frames count from 1, so totalFrames() itself is still a valid frame.
        if (*frame < 1 || *frame > clip->totalFrames()) {
            std::fprintf(stderr, "cliptool: clip \"%s\" has frames 1 to %d\n", name.c_str(), clip->totalFrames());
            return 2;
        }
        clip->gotoAndStop(*frame);
    } else {
        // Without a chosen frame the clip stays on the one it was created at, but stopped.
        clip->gotoAndStop(clip->currentFrame());
    }

    // The clip in a holder, moved so that what it draws starts at the picture's corner.
    auto holder = std::make_shared<qx::Sprite>();
    holder->addChild(clip);
    // Measured in the clip's own coordinates and only after the frame is set, since the bounds
    // depend on what that frame shows. x and y are negative when the art reaches left of or above
    // the clip's origin.
    qx::Rectangle bounds = clip->getBounds(clip.get());
    double width = 0, height = 0;
    if (sheet) {
        // Every frame in a grid of cells as large as the largest frame.
        std::vector<qx::MovieClipPtr> frames{clip};
        // A clip shows one frame at a time, so the sheet needs an instance for each frame. The
        // first one is the clip created above, hence the start at 2.
        for (int f = 2; f <= clip->totalFrames(); ++f) frames.push_back(holder->addChild(library.create(name)));
        double cellW = 1, cellH = 1;
        std::vector<qx::Rectangle> extents;
        for (int f = 1; f <= static_cast<int>(frames.size()); ++f) {
            frames[static_cast<std::size_t>(f - 1)]->gotoAndStop(f);
            extents.push_back(frames[static_cast<std::size_t>(f - 1)]->getBounds(frames[static_cast<std::size_t>(f - 1)].get()));
            // The margin counts on both sides: if the widest frame is 100 wide, the cells are 116
            // wide.
            cellW = std::max(cellW, extents.back().width + 2 * kMargin);
            cellH = std::max(cellH, extents.back().height + 2 * kMargin);
        }
        const int count = static_cast<int>(frames.size());
        const int columns = std::min(count, kSheetColumns);
        for (int i = 0; i < count; ++i) {
            const auto& e = extents[static_cast<std::size_t>(i)];
            // Cell corner, plus the centring gap, minus the offset of the art from its origin.
            // With 8 frames and cells 116 wide, i = 7 falls in column 1 of row 1; a frame 50 wide
            // with e.x = -10 gets x = 116 + 33 + 10 = 159.
            frames[static_cast<std::size_t>(i)]->setX((i % columns) * cellW + (cellW - e.width) / 2 - e.x);
            frames[static_cast<std::size_t>(i)]->setY((i / columns) * cellH + (cellH - e.height) / 2 - e.y);
        }
        width = columns * cellW;
        // Rounds the number of rows up: 8 frames in 6 columns give (8 + 5) / 6 = 2 rows.
        height = ((count + columns - 1) / columns) * cellH;
    } else if (canvas) {
        width = kCanvasWidth;
        height = kCanvasHeight;
        // Centres the drawn bounds, not the clip's origin: a clip 100 wide with bounds.x = -20
        // gets x = 270 + 20 = 290.
        clip->setX((width - bounds.width) / 2 - bounds.x);
        clip->setY((height - bounds.height) / 2 - bounds.y);
    } else {
        width = std::max(1.0, bounds.width + 2 * kMargin);
        height = std::max(1.0, bounds.height + 2 * kMargin);
        // Puts the left edge of the art at the margin: bounds.x = -20 gives x = 28, and the art
        // then starts at 8.
        clip->setX(kMargin - bounds.x);
        clip->setY(kMargin - bounds.y);
    }
    // Filled only now because each layout above sets its own width and height. The fill belongs to
    // the holder's own graphics, which lie beneath its children.
    if (background) {
        auto& g = holder->graphics();
        g.beginFill(*background);
        g.drawRect(0, 0, width, height);
        g.endFill();
    }
    // Rounded up so that a part of a pixel is not cut off: 100.5 units at scale 1.5 are 150.75,
    // which gives 151 pixels.
    const int w = static_cast<int>(std::ceil(width * scale));
    const int h = static_cast<int>(std::ceil(height * scale));
    if (!qx::DisplayRenderer::renderToPng(*holder, w, h, output, scale)) {
        std::fprintf(stderr, "cliptool: cannot write %s\n", output.c_str());
        return 3;
    }
    // With --sheet this names frame 1, since clip is the first cell of the sheet.
    std::printf("%s: frame %d of %d, %d x %d pixels\n", output.c_str(), clip->currentFrame(), clip->totalFrames(), w, h);
    return 0;
}
