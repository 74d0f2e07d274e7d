#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/value/Value.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Rectangle.h"
#include "shop/Playlist.h"
#include "shop/playlists/HorizontalListItem.h"

namespace qx {

class MasteryStarsHelper;
class PlaylistBatchDeactivationChecker;
class ProfileDetails;

// The playlist cell of every shop row and grid. It picks one of five looks from the player's
// relation to the playlist, shows its picture (asked for on the first activation), name and race
// trophy, and turns a tap into the details, a game in pick mode, or a switch in edit mode.
// Cells come from one shared pool without bound; push always cleans a cell up.
class PlaylistListItem : public HorizontalListItem {
public:
    static constexpr const char* LINKAGE = "horizontalPlaylistListItem";
    static constexpr int PICTURE_SIZE = 150;
    static constexpr double EDIT_SCALE = 1.2;
    static constexpr double EDIT_X = 44;
    static constexpr double EDIT_Y = 48;
    static constexpr double SHRUNK_SCALE = 0.9;
    static constexpr double SHRUNK_X = 118;
    static constexpr double SHRUNK_Y = 122;
    static constexpr double CHECK_DURATION = 0.5;

    // The looks, by the frame that draws them.
    static constexpr const char* OWNED = "owned";
    static constexpr const char* DEACTIVATED = "deactivated";
    static constexpr const char* SALE = "sale";
    static constexpr const char* TRY_FREE = "tryFree";
    static constexpr const char* REGULAR = "regular";
    static constexpr const char* ACTIVATE_CHECK = "activateCheck";
    static constexpr const char* DEACTIVATE_CHECK = "deactivateCheck";

    // An entry is a catalogue Playlist (as a reference) or a shop home entry with `genreId`.
    explicit PlaylistListItem(const Value& entry = {}, const std::string& source = "", const Value& discoverySource = {});
    ~PlaylistListItem() override;

    // A cell from the pool, else a new empty one.
    static std::shared_ptr<PlaylistListItem> pop();
    // Cleans the cell up and puts it into the pool.
    static void push(const std::shared_ptr<PlaylistListItem>& item);
    // The cells waiting in the pool.
    static std::size_t poolSize();
    // Empties the pool (tests).
    static void resetInstance();

    // Back to an empty cell: frame 1, the title's designed box, no trophy, no playlist, details,
    // discovery source, checker or picture.
    void cleanUp();
    // Shows a playlist and chooses its look.
    void init(const Value& entry, const std::string& source, const Value& discoverySource, bool pickMode = false);
    // Forces the free-to-try look.
    void setupTryForFree();
    // The look of a playlist in somebody's collection; leaves edit mode (animated when asked).
    void goToMasteredView(int xp, bool activated, bool animate = true,
                          std::shared_ptr<ProfileDetails> profileDetails = nullptr);
    // Puts the cell into edit mode with the checker, or updates it there.
    void goToEditView(bool activated, std::shared_ptr<PlaylistBatchDeactivationChecker> checker,
                      bool playTooltip = false, bool animate = true);

    void activate() override;
    void deactivate() override;
    void onItemClicked(Event& event) override;

    // The playlist's id; "" for an empty cell.
    std::string getId() const;
    const PlaylistPtr& playlist() const { return _playlist; }
    const MovieClipPtr& clip() const { return _clip; }
    // The frame label shown.
    std::string look() const;
    bool isInEditMode() const { return _checker != nullptr; }
    bool isPickMode() const { return _pickMode; }
    bool pictureRequested() const { return _pictureRequested; }
    // The XP the stars were drawn for.
    int starsXp() const { return _starsXp; }
    const std::string& source() const { return _source; }
    const Value& discoverySource() const { return _discoverySource; }

private:
    void showLook(const char* frame);
    void showStars(int xp);
    void showCheck(bool visible, const char* frame);
    void growCheck(double scale, double x, double y, bool animate);
    void setText(const char* name, const std::string& text);
    void strikeBasePrice();
    void loadPicture();

    MovieClipPtr _clip;
    PlaylistPtr _playlist;
    std::string _source;
    Value _discoverySource;
    bool _pickMode = false;
    std::shared_ptr<ProfileDetails> _profileDetails;
    std::shared_ptr<PlaylistBatchDeactivationChecker> _checker;
    bool _pictureRequested = false;
    std::shared_ptr<DisplayObjectContainer> _pictureHolder;
    std::shared_ptr<MasteryStarsHelper> _stars;
    int _starsXp = 0;
    Rectangle _titleBox;
    Lifetime _useLife;
};

using PlaylistListItemPtr = std::shared_ptr<PlaylistListItem>;

}  // namespace qx
