#pragma once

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
};

}  // namespace qx
