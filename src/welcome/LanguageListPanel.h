#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/display/MovieClip.h"
#include "platform/display/Sprite.h"

namespace qx {

class TextField;

// One row of a selection list (the languages, the playlist regions), over the art clip
// "LanguageListPanel": frame 1 a row that can be chosen (dark text), frame 2 the current
// choice (green text). The row takes taps as a whole; its children take none.
class LanguageListPanel : public Sprite {
public:
    static constexpr const char* LINKAGE_NAME = "LanguageListPanel";
    static constexpr int FRAME_CHOOSABLE = 1;
    static constexpr int FRAME_CURRENT = 2;
    static constexpr std::uint32_t CHOOSABLE_COLOR = 0x323232;
    static constexpr std::uint32_t CURRENT_COLOR = 0x20D48E;

    LanguageListPanel();

    // Shows frame 1 or 2 and stops there.
    void gotoAndStop(int frame);
    int currentFrame() const { return _clip->currentFrame(); }
    std::shared_ptr<TextField> textfield() const;
    const MovieClipPtr& clip() const { return _clip; }

    // The key that the row stands for, set by the list that makes it.
    std::string localeCode;

private:
    void applyFrame(std::uint32_t color);

    MovieClipPtr _clip;
};

}  // namespace qx
