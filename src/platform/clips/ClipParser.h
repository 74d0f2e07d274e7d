#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/clips/ClipDefinition.h"

namespace qx {

// Reads the clips of one clip file (JSON; see assets/clips/README.md). Every problem is logged
// with the file and the clip's name; a part that cannot be read (a child, a label, a keyframe,
// an action) is skipped, and a clip that cannot be read at all is left out. A text that is not
// JSON gives no clips.
class ClipParser {
public:
    // The clips that json describes; file names the source in the warnings.
    static std::vector<ClipDefinition> parse(std::string_view json, const std::string& file);

    // A clip file read as JSON, whose clips become definitions one at a time, when taken: the
    // warnings about a clip come when it is taken, those about the file when it is read.
    class File {
    public:
        static std::shared_ptr<File> read(std::string_view json, const std::string& file);
        ~File();
        File(const File&) = delete;
        File& operator=(const File&) = delete;

        const std::string& file() const;
        // The names of its clips, sorted.
        const std::vector<std::string>& names() const;
        // The definition of a clip, once: none when it cannot be read, is not in the file or
        // was taken before.
        std::optional<ClipDefinition> take(const std::string& name);

    private:
        File();
        struct Impl;
        std::unique_ptr<Impl> _impl;
    };
};

}  // namespace qx
