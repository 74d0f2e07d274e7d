#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ftue/screens/FTUEScreenBase.h"
#include "platform/Connection.h"
#include "platform/Lifetime.h"
#include "platform/display/MovieClip.h"
#include "shop/Playlist.h"
#include "ui/transitions/ITransitionScreen.h"

namespace qx {

class PlaylistService;

// A returning player's pick of the onboarding game's playlist: one of the playlists just given,
// or any of the player's own through the owned-playlists screen. Under a welcome playlist
// campaign it only shows them and continues without a pick.
class FTUELapsedPickPlaylist : public FTUEScreenBase, public ITransitionScreen {
public:
    static constexpr const char* LINKAGE = "FTUE_LapsedPickPlaylist";
    static constexpr const char* TRACKING_NAME = "ftue lapsed pick playlist";
    static constexpr int COVER_REQUEST_SIZE = 150;
    // The fade-in of the bottom decoration, and the closing panel's slide.
    static constexpr int BOTTOM_FADE_FRAMES = 12;
    static constexpr double CLOSING_PANEL_S = 0.75;
    static constexpr std::uint32_t CLOSING_PANEL_COLOUR = 0x20A7FC;

    FTUELapsedPickPlaylist();
    ~FTUELapsedPickPlaylist() override;

    void setMachine(FTUEMachine& machine) override;
    std::string getTrackingName() const override { return TRACKING_NAME; }

    void prepareForTransitionIn() override;
    void prepareForTransitionAsComplete() override {}
    void prepareForTransitionOut() override;

    // The clip; null before setMachine and after completion.
    const MovieClipPtr& view() const { return _view; }
    // The button of a position; null past the art's buttons or without a playlist.
    MovieClipPtr playlistButton(std::size_t position) const;
    // Whether playlist taps are taken (the entrance is over).
    bool takesPlaylistTaps() const { return _playlistTapsOn; }
    // Whether the closing panel runs.
    bool isClosing() const { return _closing; }

private:
    void setTexts();
    void onEntranceEnd();
    void onPlaylistTapped(std::size_t position);
    void onMyPlaylists();
    void onPickedElsewhere(const std::string& playlistId);
    void close(const PlaylistPtr& playlist);
    void finish();
    void layout();

    PlaylistService* _playlistService = nullptr;
    MovieClipPtr _view;
    std::vector<MovieClipPtr> _buttons;
    std::vector<PlaylistPtr> _buttonPlaylists;
    bool _campaign = false;
    bool _playlistTapsOn = false;
    bool _closing = false;
    bool _completed = false;
    ScopedConnection _pickWait;
    Lifetime _orientation;
    Lifetime _life;
};

}  // namespace qx
