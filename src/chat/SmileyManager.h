#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/display/BitmapData.h"

namespace qx {

class Bitmap;

// The chat's smileys: the table from each smiley label to the text code a bubble shows for it,
// and one 90 x 90 picture per label drawn once from the smiley clip (a frame per smiley, labelled
// with its label). Everything is class-wide.
class SmileyManager {
public:
    static constexpr const char* LINKAGE_NAME = "chat_SmileyClip";
    static constexpr double CLIP_SIZE = 45;
    static constexpr int PICTURE_SIZE = 90;

    SmileyManager() = delete;

    // The 102 rows, label then code, in table order.
    static const std::vector<std::pair<std::string, std::string>>& SMILEYS_REPLACEMENTS();
    // The code of a label; null when the table has no such label.
    static const std::string* codeOf(const std::string& label);

    // Draws the pictures (once; later calls do nothing).
    static void init();
    static bool isInitialised();
    // A smoothed bitmap of the label's picture (the pictures are shared); a white 45 x 45 square
    // and an error for a label the store lacks. Builds the store when it was never built.
    static std::shared_ptr<Bitmap> getSmiley(const std::string& name);
    // The picture stored under a label; null when none.
    static BitmapDataPtr pictureOf(const std::string& name);

    // The text with every smiley tag ("<", an optional "/", anything up to "/>") replaced by
    // its label's code: the label is the first double-quoted value of the tag up to its first
    // blank; a label outside the table stands for itself; a tag without quotes stays.
    static std::string replaceTags(const std::string& text);

    // Forgets the pictures (tests).
    static void reset();

private:
    static std::map<std::string, BitmapDataPtr>& store();
    static bool& initialised();
};

}  // namespace qx
