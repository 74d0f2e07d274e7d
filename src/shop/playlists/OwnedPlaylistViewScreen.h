#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/async/TriggerFuture.h"
#include "platform/Connection.h"
#include "platform/Lifetime.h"
#include "server/AbstractProxy.h"
#include "server/ProfileDetails.h"
#include "shop/Playlist.h"
#include "shop/playlists/PlaylistShopSearchBar.h"
#include "shop/playlists/VerticalPlaylistListScreen.h"
#include "ui/navigation/IOwnedPlaylistsScreen.h"
#include "ui/transitions/ITransitionScreen.h"

namespace qx {

class Genre;
class PlaylistBatchDeactivationChecker;

// The playlists one player owns, in the grid under the tabs most mastered, activated and new,
// with a search. The signed-in player's own list has an edit mode that switches playlists on and
// off and saves the switches; another player's list is read-only and names the player. In pick
// mode a tile starts the pending turn with its playlist.
class OwnedPlaylistViewScreen : public VerticalPlaylistListScreen, public ITransitionScreen, public IOwnedPlaylistsScreen {
public:
    static constexpr const char* TOOLTIP_FLAG = "editPlaylistToolipDismissed";
    static constexpr const char* TOOLTIP_ART = "PlaylistsFreeNoteBig";
    static constexpr double TOOLTIP_DISMISS_X = 500;
    static constexpr double TABLET_GRID_WIDTH = 841;

    explicit OwnedPlaylistViewScreen(std::string profileId, std::string source = "");
    ~OwnedPlaylistViewScreen() override;

    void setProfileDetails(const Value& profileDetails, bool pickPlaylist, bool isInEditMode) override;
    void setProfileDetails(ProfileDetailsPtr details, bool pickAPlaylistMode = false, bool isInEditMode = false);
    std::string getTrackingName() const override;

    void prepareForTransitionIn() override;
    void prepareForTransitionAsComplete() override {}
    void prepareForTransitionOut() override;

    // The header's buttons and the tabs, as taps.
    void tapEdit();
    void tapCancel();
    void tapTab(int sort);
    void toggleSearch();
    void onSearchText(const std::string& text);
    void tapTooltip(double localX);

    // Orders two records as the most-mastered tab shows them: negative when a comes first.
    int masteredCompare(const Genre& a, const Genre& b) const;
    // The new tab of another player's list: the later purchase first.
    int newCompare(const Playlist& a, const Playlist& b) const;

    bool isEditing() const { return _limitCheck != nullptr; }
    bool isOpponentProfile() const { return _isOpponentProfile; }
    bool isPickMode() const { return _pickMode; }
    bool isLoading() const { return _wheel != nullptr; }
    const std::vector<PlaylistPtr>& shownPlaylists() const { return playlists; }
    const ProfileDetailsPtr& details() const { return _details; }
    const MovieClipPtr& tooltip() const { return _tooltip; }
    const std::shared_ptr<PlaylistShopSearchBar>& searchBar() const { return _searchBar; }
    const std::shared_ptr<PlaylistBatchDeactivationChecker>& limitCheck();
    DisplayObjectPtr editButton() const;
    DisplayObjectPtr cancelButton() const { return _cancelButton; }
    DisplayObjectPtr searchButton() const;

protected:
    void createScreen() override;
    void init() override;
    virtual void onOrientationChanged();
    virtual void createTabs();
    virtual void setupTabs();
    virtual std::vector<GenrePtr> getPlaylistsData() const;
    virtual std::vector<PlaylistPtr> getConvertedUserGenreToUserPlaylists(bool orderByXPLevel = false) const;
    virtual void createList(const std::optional<std::vector<PlaylistPtr>>& filteredPlaylists = std::nullopt);
    virtual std::shared_ptr<PlaylistBatchDeactivationChecker> createLimitCheck();
    // A checker over its own copy of the ids that are on.
    static std::shared_ptr<PlaylistBatchDeactivationChecker> makeLimitCheck(std::vector<std::string> on);
    virtual void enterEditModeForList();
    virtual void exitEditModeForList();
    virtual void showSearch();
    virtual void hideSearch();

    bool _isOpponentProfile = false;
    std::vector<PlaylistPtr> playlists;

private:
    void showList();
    void applyTab(int sort, bool tapped);
    void sortOwn(int sort);
    void sortOpponent(int sort);
    int activationCompare(const Playlist& a, const Playlist& b) const;
    GenrePtr recordOf(const Playlist& playlist) const;
    void enterEdit();
    void leaveEdit();
    void save();
    void makeTooltip();
    MovieClipPtr tabButton(int index) const;
    void waitForData();

    std::string _profileId;
    ProfileDetailsPtr _details;
    bool _pickMode = false;
    bool _openedInEditMode = false;
    bool _catalogueRequested = false;
    TriggerFuturePtr _profileFuture;
    AbstractProxy::ListenerPtr _profileListener;
    std::shared_ptr<PlaylistBatchDeactivationChecker> _limitCheck;
    std::shared_ptr<PlaylistShopSearchBar> _searchBar;
    std::shared_ptr<Sprite> _wheel;
    MovieClipPtr _tooltip;
    MovieClipPtr _cancelButton;
    ScopedConnection _orientation;
    ScopedConnection _gridCentre;
    Lifetime _profileLife;
};

}  // namespace qx
