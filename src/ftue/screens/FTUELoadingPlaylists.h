#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "ftue/screens/FTUEScreenBase.h"
#include "platform/Connection.h"
#include "platform/Lifetime.h"
#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"
#include "platform/tween/Juggler.h"
#include "ui/transitions/ITransitionScreen.h"

namespace qx {

// The pause after the player's choice of tastes: the number of playlists picked from, what they
// are picked from, and catalogue names running past, until the clip's last frame.
class FTUELoadingPlaylists : public FTUEScreenBase, public ITransitionScreen {
public:
    static constexpr const char* CLIP = "FTUEPickingOutPlaylist";
    static constexpr const char* TRACKING_NAME = "ftue loading playlists";
    // The clip's frames at which the selecting line comes and the names start to run.
    static constexpr int SELECTING_FRAME = 27;
    static constexpr int SCROLL_FRAME = 42;
    // The names that run past, and their speed in pixels a second.
    static constexpr std::size_t MAX_SCROLLING_NAMES = 30;
    static constexpr double SCROLL_SPEED = 500;
    // Tablets' offsets of the clip in design pixels; landscape tablets move a further step.
    static constexpr double TABLET_OFFSET_Y = 60;
    static constexpr double TABLET_LANDSCAPE_OFFSET_Y = -120;
    static constexpr std::uint32_t BACKGROUND_COLOR = 0x20A7FC;

    FTUELoadingPlaylists();
    ~FTUELoadingPlaylists() override;

    void setMachine(FTUEMachine& machine) override;
    std::string getTrackingName() const override { return TRACKING_NAME; }

    void prepareForTransitionIn() override;
    void prepareForTransitionAsComplete() override {}
    void prepareForTransitionOut() override;

    // The clip, once built.
    const MovieClipPtr& clip() const { return _clip; }
    // The line of running names.
    std::shared_ptr<TextField> scrollingField() const;

private:
    void place();
    void startScrolling();
    void onLastFrame();

    MovieClipPtr _clip;
    Juggler _juggler;
    double _scrollStartX = 0;
    bool _done = false;
    ScopedConnection _orientation;
    Lifetime _life;
};

}  // namespace qx
