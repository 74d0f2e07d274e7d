#pragma once

#include <memory>

#include "core/async/Future.h"
#include "platform/Lifetime.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Sprite.h"

namespace qx {

// The playlist tab's button to the browse screen, over "buttons_InlineButton": the number of
// shop playlists, or a loading text until the catalogue has some.
class BrowsePlaylistButton : public Sprite {
public:
    static constexpr const char* LINKAGE = "buttons_InlineButton";

    BrowsePlaylistButton();
    ~BrowsePlaylistButton() override;

    // The catalogue is loaded: taps open the browse screen.
    bool isActive() const;
    // Fits the button to this width in design units.
    void setButtonWidth(double width);

    const MovieClipPtr& clip() const { return _clip; }

private:
    void writeCount();

    MovieClipPtr _clip;
    Lifetime _life;
};

}  // namespace qx
