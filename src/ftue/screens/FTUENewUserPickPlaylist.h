#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ftue/screens/FTUEScreenBase.h"
#include "platform/Lifetime.h"
#include "platform/display/MovieClip.h"
#include "shop/Playlist.h"
#include "ui/transitions/ITransitionScreen.h"

namespace qx {

class IFTUESoundService;
class PlaylistService;
class TextField;

// Reveals to a new player the playlists the onboarding has just granted, one after the other
// with a rising note each, and lets the player pick the one of the first quiz: the pick and its
// slot are left with the playlist service. Under a welcome playlist campaign the slots only
// show, and a continue button moves on.
class FTUENewUserPickPlaylist : public FTUEScreenBase, public ITransitionScreen {
public:
    static constexpr const char* LINKAGE = "FTUE_NewUserPickPlaylist";
    static constexpr const char* TRACKING_NAME = "ftue new pick playlist";
    static constexpr int SLOT_COUNT = 6;
    static constexpr int COVER_SIZE = 150;
    // The slots stand 250 apart: a name's field leaves a gap to the next one's.
    static constexpr double SLOT_NAME_WIDTH = 236;
    // The view's design, fitted with this margin on each dimension.
    static constexpr double DESIGN_WIDTH = 580;
    static constexpr double DESIGN_HEIGHT = 1018;
    static constexpr double DESIGN_MARGIN = 60;
    // The title's margin to the stage's sides where the stage is wider than the design.
    static constexpr double TITLE_MARGIN = 30;
    // The focus sequence: its first run and the gap between runs, and each slot's offset.
    static constexpr int FOCUS_GAP_FRAMES = 240;
    static constexpr int FOCUS_SLOT_OFFSET_FRAMES = 17;
    // The picked slot: its turn to the record, its glide speed over the vertical distance, its
    // rest below the top inset, and the wait before completing.
    static constexpr double PICK_TURN_S = 0.5;
    static constexpr double GLIDE_SPEED = 1200;
    static constexpr double REST_BELOW_TOP = 60;
    static constexpr double COMPLETE_DELAY_S = 0.5;
    // Under a campaign: the slots sit higher and the entrance ends at this frame.
    static constexpr double CAMPAIGN_SLOT_RAISE = 40;
    static constexpr int CAMPAIGN_ENTRANCE_END_FRAME = 265;

    FTUENewUserPickPlaylist();
    ~FTUENewUserPickPlaylist() override;

    void setMachine(FTUEMachine& machine) override;
    std::string getTrackingName() const override { return TRACKING_NAME; }

    void prepareForTransitionIn() override;
    void prepareForTransitionAsComplete() override {}
    void prepareForTransitionOut() override;

    // The view (null before the start and after completion) and the slot of a position.
    const MovieClipPtr& view() const { return _view; }
    MovieClipPtr slot(std::size_t position) const;
    // The playlist a slot shows; null for an empty slot.
    PlaylistPtr playlistOfSlot(std::size_t position) const;
    // Whether the entrance is over and the slots take taps.
    bool isChoosing() const { return _choosing; }

private:
    void start();
    void setTexts();
    void makeRoomForTitle();
    void buildSlots();
    void loadCover(const MovieClipPtr& slot, const PlaylistPtr& playlist);
    void onShowIt();
    void onShowRecord();
    void onEntranceEnd();
    void onFocusFrame();
    void onSlotTapped(std::size_t position);
    void glide(const MovieClipPtr& slot);
    void finish();
    void fit();
    // The view's scale: the design and its margin fitted into the stage.
    static double fitScale();
    // The title field, in its widening holder where it has one.
    std::shared_ptr<TextField> titleField() const;

    FTUEMachine* _machine = nullptr;
    PlaylistService* _playlistService = nullptr;
    std::shared_ptr<IFTUESoundService> _sound;
    MovieClipPtr _view;
    std::vector<MovieClipPtr> _slots;
    std::vector<PlaylistPtr> _slotPlaylists;
    std::size_t _nextReveal = 0;
    bool _campaign = false;
    bool _choosing = false;
    bool _picked = false;
    bool _completed = false;
    // The focus sequence's frame count; none while it does not run.
    int _focusFrame = -1;
    Lifetime _focus;
    Lifetime _orientation;
    Lifetime _life;
};

}  // namespace qx
