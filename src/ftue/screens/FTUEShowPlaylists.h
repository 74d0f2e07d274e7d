#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ftue/screens/FTUEScreenBase.h"
#include "platform/Connection.h"
#include "platform/Lifetime.h"
#include "platform/display/MovieClip.h"
#include "platform/tween/Juggler.h"
#include "platform/tween/Timeline.h"
#include "shop/Playlist.h"

namespace qx {

class IFTUESoundService;

// The active player's last onboarding screen: the playlists just granted (or, with none, a
// panel for players who own every playlist), an invitation to choose the active playlists, and
// two ways out: home (false) or straight to a new game (true).
class FTUEShowPlaylists : public FTUEScreenBase {
public:
    static constexpr const char* VIEW_CLIP = "FTUE_ShowPlaylists";
    static constexpr const char* BUTTONS_CLIP = "FTUE_ShowPlaylistsButtonAnimation";
    static constexpr const char* TRACKING_NAME = "ftue show playlists";
    // The art's frame rate, by which the animations' lengths follow from their frame counts.
    static constexpr double ART_FPS = 60;
    // The view's frame from which a tap on the edit section also shows the saved edits, and the
    // frame at which the edit section is set back.
    static constexpr int SAVED_EDITS_FROM_FRAME = 189;
    static constexpr int EDIT_RESET_FRAME = 224;
    // Heights as shares of the screen's design height.
    static constexpr double SIX_SECTION_Y = 0.18;
    static constexpr double THREE_SECTION_Y = 0.15;
    static constexpr double EDIT_SECTION_Y = 0.62;
    // Below this screen height the view is scaled down.
    static constexpr double FIT_HEIGHT = 960;
    static constexpr double BUTTONS_BOTTOM_MARGIN = 10;

    enum class Section { Three, Six, AllOwned };

    FTUEShowPlaylists();
    ~FTUEShowPlaylists() override;

    void setMachine(FTUEMachine& machine) override;
    std::string getTrackingName() const override { return TRACKING_NAME; }

    // The parts, for tests and tools.
    const MovieClipPtr& view() const { return _view; }
    const MovieClipPtr& buttons() const { return _buttons; }
    Section section() const { return _section; }
    const MovieClipPtr& sectionClip() const { return _sectionClip; }
    // The buttons and the edit section take taps.
    bool acceptingTaps() const { return _acceptingTaps; }
    // The support address shown on the all-owned panel.
    static std::string supportEmail();

private:
    void build();
    void setTexts();
    void animate();
    void layout();
    void onMainAnimationEnded();
    void onEdit();
    void onHome();
    void onCreateGame();

    std::vector<PlaylistPtr> _playlists;
    std::shared_ptr<IFTUESoundService> _sounds;
    MovieClipPtr _view, _buttons, _sectionClip, _titleTexts, _editSection, _allOwned;
    Section _section = Section::Three;
    bool _started = false;
    bool _acceptingTaps = false;
    bool _savedEditsShown = false;
    Juggler _juggler;
    Timeline _timeline;
    std::vector<ScopedConnection> _taps;
    Lifetime _life;
};

}  // namespace qx
