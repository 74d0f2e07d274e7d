#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/display/MovieClip.h"

namespace qx {

// The art of the views: clips described as data in a folder of clip files (JSON, one file per
// feature, see assets/clips/README.md), each clip known by its linkage name. create() builds a
// fresh instance: a MovieClip with the clip's frames, labels, frame actions and named children
// (shapes, text fields, bitmaps and nested clips), which code finds by name or dotted path:
//
//   auto view = ClipLibrary::instance().create("popups_PopUpNormal");
//   auto title = view->getDescendantAs<TextField>("title");
//   view->getDescendantAs<MovieClip>("topGraphic")->gotoAndStop("brokenRecord");
//
// Files are read when a clip of theirs is first asked for (the clip "feature_Name" is looked
// for in "feature.json" first, then in the file the folder's index names, then in every file)
// and parsed once. Unknown names, bad data
// and nested clips that hold themselves are logged and stand in as empty clips; nothing fails.
class ClipLibrary {
public:
    // The folder's index of the clips whose names do not say their file ("feature_Name" in
    // "feature.json"): a line per clip, its name, a tab and its file.
    static constexpr const char* INDEX_FILE = "index.tsv";

    // A library over the clip files of a folder.
    explicit ClipLibrary(std::string directory);
    ~ClipLibrary();
    ClipLibrary(const ClipLibrary&) = delete;
    ClipLibrary& operator=(const ClipLibrary&) = delete;

    // The app's library, over the folder clips/ of the assets.
    static ClipLibrary& instance();
    // The folder of the app's clip files.
    static std::string defaultDirectory();

    // The folder it reads.
    const std::string& directory() const;
    // A new instance of the clip; an empty one-frame clip (and a warning) for an unknown name.
    MovieClipPtr create(std::string_view linkageName);
    // Whether a clip of that name exists.
    bool has(std::string_view linkageName);
    // Every clip name of every file, sorted (reads all the files).
    std::vector<std::string> names();
    // The clip files of the folder, sorted.
    std::vector<std::string> files() const;
    // The index of the folder's clips as its INDEX_FILE should hold it (reads all the files).
    std::string makeIndex();
    // Adds the clips of a JSON text as if read from a file called source (tools and tests).
    void addJson(std::string_view json, const std::string& source);

    // What a library made from bytes may hold at most.
    struct Limits {
        std::size_t maxBytes = 4'000'000;
        // Frames of any one clip.
        int maxFrames = 1000;
        // Display objects in one instance of the root, nested clips counted in full.
        std::size_t maxObjects = 20000;
    };
    // A library made from bytes, or why it could not be made.
    struct Loaded {
        std::shared_ptr<ClipLibrary> library;
        std::string error;
    };
    // A library of its own from bytes in the clip format with the linkage name of its root
    // clip: {"root": "name", "clips": {...}}. It is data only and reads no file: its nested
    // clips come from the same bytes, pictures stand in empty and its clips dispatch no events
    // (their other frame actions stay). Bytes that are not such a
    // library, or hold more than the limits allow, give no library.
    static Loaded fromBytes(std::string_view bytes, const std::string& source, const Limits& limits);
    static Loaded fromBytes(std::string_view bytes, const std::string& source);
    // The root clip's linkage name of a library made from bytes; empty for a folder's library.
    const std::string& root() const;

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

}  // namespace qx
