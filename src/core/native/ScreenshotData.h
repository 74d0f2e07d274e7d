#pragma once

#include <optional>
#include <string>

#include "platform/display/BitmapData.h"

namespace qx {

// What a screen with a share button hands to the share sheet: the picture and its texts. Filled
// by the caller and not kept.
struct ScreenshotData {
    // The picture to share, as the caller took it.
    BitmapDataPtr screenshot;
    // The main text that goes with the picture.
    std::string description;
    // A JSON array of tag objects ({"tag_uid": Facebook id}); kept with the record, the share
    // sheet does not use it.
    std::optional<std::string> tags;
    // The text offered to Twitter on iOS.
    std::string twitterDefaultText;
};

}  // namespace qx
