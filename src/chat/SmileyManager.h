#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/display/BitmapData.h"
#include "platform/display/MovieClip.h"

namespace qx {

class Bitmap;

// The chat's smileys: the table from each smiley label to the text code a bubble shows for it,
// and one 90 x 90 picture per label drawn once from the smiley clip (a frame per smiley, labelled
// with its label), when first asked for. Everything is class-wide.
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

    // Makes the picture store (once; later calls do nothing); each picture is drawn from the clip
    // the first time it is asked for.
    static void init();
    static bool isInitialised();
    // A smoothed bitmap of the label's picture (the pictures are shared); a white 45 x 45 square
    // and an error for a label the store lacks. Builds the store when it was never built.
    static std::shared_ptr<Bitmap> getSmiley(const std::string& name);
    // The picture of a label (drawn now when it was not yet); null when the clip has no frame of
    // that label, or before init.
    static BitmapDataPtr pictureOf(const std::string& name);

    // The text with every smiley tag ("<", an optional "/", anything up to "/>") replaced by
    // its label's code: the label is the first double-quoted value of the tag up to its first
    // blank; a label outside the table stands for itself; a tag without quotes stays.
    static std::string replaceTags(const std::string& text);

    // Forgets the pictures (tests).
    static void reset();

private:
    // The smiley clip and the frame of each label, read with the first picture.
    struct Source {
        bool indexed = false;
        MovieClipPtr clip;
        std::map<std::string, int> frames;
    };

    static std::map<std::string, BitmapDataPtr>& store();
    static Source& source();
    static BitmapDataPtr draw(const std::string& label);
    static bool& initialised();
};

}  // namespace qx
