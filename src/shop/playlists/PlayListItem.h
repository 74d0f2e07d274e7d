#pragma once

#include <memory>
#include <string>

#include "platform/Lifetime.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Sprite.h"
#include "shop/Playlist.h"

namespace qx {

class MasteryStarsHelper;
class TextField;

// One row of a category's playlist list, over a new "newPlaylistItem" clip per playlist given:
// the name (shortened with "..." when it does not fit), the price or the try-for-free text, the
// owned mark with the stars, the new-release label and the race trophy. The picture loads
// through doLoadImage, once per playlist given.
class PlayListItem : public Sprite {
public:
    static constexpr const char* LINKAGE = "newPlaylistItem";

    PlayListItem();
    ~PlayListItem() override;

    void setData(const PlaylistPtr& playlist, int index);
    // Loads the playlist's picture into "thumb" unless it was loaded for this playlist.
    void doLoadImage();
    int getIndex() const { return _index; }

    const PlaylistPtr& playlist() const { return _playlist; }
    const MovieClipPtr& clip() const { return _clip; }
    bool imageLoaded() const { return _imageLoaded; }
    // How many pictures were asked for since the row was made.
    int imageRequests() const { return _imageRequests; }

    // Fits the field's text into its width: characters go from the end, then one more and a
    // trailing space, and "..." ends the text.
    static void shortenName(TextField& field);

private:
    void refreshOwnership();

    MovieClipPtr _clip;
    PlaylistPtr _playlist;
    int _index = -1;
    bool _imageLoaded = false;
    int _imageRequests = 0;
    std::shared_ptr<MasteryStarsHelper> _stars;
    Lifetime _life;
};

using PlayListItemPtr = std::shared_ptr<PlayListItem>;

}  // namespace qx
