#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/display/BitmapData.h"

namespace qx {

// The achievement pictures that ship with the app (assets/images/), by name.
class ImageBundler {
public:
    ImageBundler() = delete;

    // Every picture name, sorted.
    static const std::vector<std::string>& names();
    // The file of a name below assets/images/; none for a name not in the table.
    static std::optional<std::string> fileOf(std::string_view name);
    // The name an achievement's image file finds: the part before its first "."; a first-level
    // file of an achievement whose first picture has no number finds it too.
    static std::optional<std::string> nameForImageFile(std::string_view fileName);
    // A new picture of the name; null when the name is not in the table or the file is missing.
    static BitmapDataPtr getImage(std::string_view name);
};

}  // namespace qx
