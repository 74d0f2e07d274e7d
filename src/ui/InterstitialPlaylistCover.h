#pragma once

#include <memory>
#include <string>

#include "platform/Lifetime.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/TextField.h"

namespace qx {

// A playlist cover of an interstitial screen paired with its caption: both are the art's, given
// at construction, and the setters change them together. Pictures that arrive after the cover
// has gone are dropped.
class InterstitialPlaylistCover {
public:
    // The side of the picture drawn in the cover.
    static constexpr double PICTURE_SIZE = 150;
    // The caption's offset to the left of the cover.
    static constexpr double CAPTION_OFFSET = 2;

    InterstitialPlaylistCover(std::shared_ptr<DisplayObjectContainer> cover, std::shared_ptr<TextField> textField);
    ~InterstitialPlaylistCover();
    InterstitialPlaylistCover(const InterstitialPlaylistCover&) = delete;
    InterstitialPlaylistCover& operator=(const InterstitialPlaylistCover&) = delete;

    // Shows or hides the cover and the caption.
    void setVisibility(bool visible);
    // The caption's text, the field sizing itself around its centre.
    void setPlaylistText(const std::string& text);
    // Loads the playlist picture at that address into the cover, over what it held.
    void setImageUrl(const std::string& url);
    // The cover at x, the caption CAPTION_OFFSET to its left.
    void setX(double x);

    const std::shared_ptr<DisplayObjectContainer>& cover() const { return _cover; }
    const std::shared_ptr<TextField>& textField() const { return _textField; }

private:
    std::shared_ptr<DisplayObjectContainer> _cover;
    std::shared_ptr<TextField> _textField;
    Lifetime _life;
};

}  // namespace qx
