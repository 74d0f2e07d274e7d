#pragma once

#include <memory>
#include <string>

#include "core/value/Value.h"
#include "platform/display/DisplayObject.h"
#include "platform/display/MovieClip.h"

namespace qx {

class TextField;

// What the interstitial screens do with their editor-drawn content: its labels from
// translation keys, and its place on the stage.
class InterstitialContentHelper {
public:
    InterstitialContentHelper() = delete;

    // Writes the translation of key (with its "{name}" values) into the field, fitted when
    // resize is set (and centred when center is), which takes no touches; nothing without a field.
    static void setLabel(const std::shared_ptr<TextField>& field, const std::string& key, const Value& values = {},
                         bool resize = true, bool center = true);
    // The text field at a dotted path of the clip; null when none.
    static std::shared_ptr<TextField> field(const MovieClipPtr& clip, const std::string& path);
    // Scales the clip by the UI scale ratio (less when the stage is too small for it) and
    // centres its drawn part on the stage.
    static void centreOnStage(const DisplayObjectPtr& clip);
};

}  // namespace qx
