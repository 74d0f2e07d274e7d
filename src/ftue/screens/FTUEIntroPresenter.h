#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <string>

#include "platform/Object.h"
#include "server/UserCategory.h"
#include "shop/Playlist.h"

namespace qx {

class DisplayObject;
class FTUEMachine;
class IFTUESoundService;
class PlaylistService;
class TextField;
class Timeline;

// What the intro screen shows and when, for one showing: made by the step with the machine and
// handed to the screen in its data under "presenter". It picks the version, hands out the page
// names (one per request), advances the soundtrack at each new part and keeps the skip points.
class FTUEIntroPresenter : public Object {
public:
    static constexpr const char* PAGE_PLAYLIST_SELECTED = "ftue new playlist selected";
    static constexpr const char* PAGE_START = "ftue intro start";
    static constexpr const char* PAGE_PARTY = "ftue intro party";
    static constexpr const char* PAGE_SHOP = "ftue intro shop";
    static constexpr const char* PAGE_FINAL = "ftue intro final";
    static constexpr const char* SKIP_ACTION = "skip";
    // The value of the active player's closing subtext.
    static constexpr int NUM_PLAYLISTS_ACTIVE = 3;

    explicit FTUEIntroPresenter(FTUEMachine& machine);
    ~FTUEIntroPresenter() override;

    // Copies the playlist picked for the first quiz and the display of its cover.
    void setPlaylistSelected(const PlaylistService& playlistService);
    // The short version after the first pick: a selected playlist is held.
    bool isPlaylistSelectedVersion() const { return _selectedPlaylist != nullptr; }
    // Host, party, shop and host again: lapsed high-engaged and active players.
    bool isFullVersion();
    // The host section only: new and lapsed low-engaged players.
    bool isNewVersion();
    const PlaylistPtr& selectedPlaylist() const { return _selectedPlaylist; }
    // The onboarding's soundtrack, taken from the machine; null without one.
    const std::shared_ptr<IFTUESoundService>& soundService() const { return _soundService; }
    // The player's category, read once on first use.
    const UserCategory& getUserCategory();

    // Fills the page names of the version.
    void setupPageViews();
    // Hands out the next page name ("ftue intro final" once none is left; always the
    // playlist-selected page in that version).
    std::string getTrackingName();
    // A new part starts: the next page name, the next theme and its page view.
    void nextPage();
    // Records a skip of the current page.
    void tapToSkipAction();
    // Cues the next footstep.
    void playNextWalkingSound();

    // The host's title and subtext and the button's label of the first and the last part.
    void setupFirstTexts(const std::shared_ptr<TextField>& title, const std::shared_ptr<TextField>& subtext,
                         const std::shared_ptr<TextField>& buttonText);
    void setupSecondTexts(const std::shared_ptr<TextField>& title, const std::shared_ptr<TextField>& subtext,
                          const std::shared_ptr<TextField>& buttonText);

    // Skip points: timeline labels, each serving once, in the order added.
    void addJumpPoint(const std::string& label);
    void enableJump() { _jumpEnabled = true; }
    void disableJump() { _jumpEnabled = false; }
    bool jumpEnabled() const { return _jumpEnabled; }
    // With jumping on, moves the playhead to the first unused skip point after it (recording the
    // skip); true when it jumped.
    bool jumpToNextSection(Timeline& timeline);

    // The selected playlist's cover as the pick screen drew it; null without one.
    std::shared_ptr<DisplayObject> playlistArt;

private:
    static void setText(const std::shared_ptr<TextField>& field, const std::string& key, const Value& values = {},
                        bool html = false);

    PlaylistPtr _selectedPlaylist;
    std::shared_ptr<IFTUESoundService> _soundService;
    std::deque<std::string> _pageNames;
    std::string _currentPageName;
    std::deque<std::string> _jumpPoints;
    bool _jumpEnabled = false;
    std::optional<UserCategory> _userCategory;
};

}  // namespace qx
