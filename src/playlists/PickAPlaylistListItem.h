#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/display/MovieClip.h"
#include "platform/display/Sprite.h"
#include "quiz/Genre.h"
#include "ui/PictureManager.h"

namespace qx {

class MasteryStarsHelper;

// One offered playlist of the pick screen: the row clip with its name, mastery stars, race
// trophy and cover picture.
class PickAPlaylistListItem : public Sprite {
public:
    static constexpr const char* LINKAGE = "pickAPlaylist_Row";
    static constexpr int PICTURE_SIZE = 150;

    explicit PickAPlaylistListItem(GenrePtr genre);
    ~PickAPlaylistListItem() override;

    // Requests the cover picture (the genre's address, else the catalogue playlist's) into the
    // cover; the requested address, none when nothing was requested.
    std::optional<std::string> loadPicture(PictureManager::Callback renderPlaylistPicture);
    const std::string& id() const { return _genre->getId(); }
    const GenrePtr& genre() const { return _genre; }
    // The row clip.
    const MovieClipPtr& row() const { return _row; }
    // The cover that the picture goes into.
    DisplayObjectContainerPtr getPicHolder() const;

private:
    GenrePtr _genre;
    MovieClipPtr _row;
    std::shared_ptr<MasteryStarsHelper> _stars;
};

using PickAPlaylistListItemPtr = std::shared_ptr<PickAPlaylistListItem>;

}  // namespace qx
