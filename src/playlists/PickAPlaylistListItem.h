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

    // The row's name within a tenth of its field's width stays on one line, shrunk into it.
    static constexpr double ONE_LINE_SHRINK = 0.9;
    static constexpr double CARD_HEIGHT = 150;
    static constexpr double STARS_GAP = 6;

    explicit PickAPlaylistListItem(GenrePtr genre);
    ~PickAPlaylistListItem() override;

    // Lays out a row clip's name (already written) and its stars: a name that one line holds
    // stays where the clip draws it; a longer one takes a second line at its size (shrinking only
    // where two lines do not hold it), its lines evened out so that no word stands alone on the
    // second, and the stars follow under it, the two centred on the card.
    static void layOutName(MovieClip& row);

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
