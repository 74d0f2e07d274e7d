#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Lifetime.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Sprite.h"
#include "shop/Playlist.h"
#include "shop/UserPlaylistInfo.h"
#include "ui/PictureManager.h"

namespace qx {

class MasteryStarsHelper;

// One playlist offered on the VIP pick screen: the playlist row with its name, mastery stars,
// race trophy and cover; the stars can be redrawn from another player's records.
class PickAPlaylistItem : public Sprite {
public:
    static constexpr const char* LINKAGE = "pickAPlaylist_Row";
    static constexpr int PICTURE_SIZE = 150;
    static constexpr double STARS_SLIDE = 0.75;

    explicit PickAPlaylistItem(PlaylistPtr playlist);
    ~PickAPlaylistItem() override;

    const std::string& id() const { return _playlist->getId(); }
    const PlaylistPtr& playlist() const { return _playlist; }
    // Requests the cover into the holder; the requested address, none without a picture.
    std::optional<std::string> loadPicture();
    // Shows the mastery of the record of this playlist (0 XP without one); the stars slide in
    // from one stage width to the right.
    void updateMastery(const std::vector<UserPlaylistInfoPtr>& records);
    DisplayObjectContainerPtr getPicHolder() const;
    const MovieClipPtr& row() const { return _row; }
    // The XP the stars show.
    int shownXp() const { return _shownXp; }

private:
    void showXp(int xp);

    PlaylistPtr _playlist;
    MovieClipPtr _row;
    std::shared_ptr<MasteryStarsHelper> _stars;
    int _shownXp = 0;
    double _starsRestX = 0;
    Lifetime _lifetime;
};

using PickAPlaylistItemPtr = std::shared_ptr<PickAPlaylistItem>;

}  // namespace qx
