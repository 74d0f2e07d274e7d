#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/value/Value.h"
#include "platform/Connection.h"
#include "platform/Lifetime.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Sprite.h"
#include "tracking/IPageTracking.h"
#include "ui/NativeApplicationBackButtonUtil.h"
#include "ui/navigation/ILikedSongsView.h"
#include "ui/transitions/ITransitionScreen.h"

namespace qx {

class BasePlayMusicButton;
class MoreHeader;
class ProfileDetails;
class ProfileDetailsLoaderView;
class ScrollController;
class Song;

// The songs one player likes, by title or by artist. At most MAX_OBJECTS rows exist: as they
// scroll out of sight they are bound to other songs and moved to the other end of the list.
// While shown, the rest of the liked songs are paged in and the list rebuilt after each page.
class LikedSongScreen final : public Sprite, public ILikedSongsView, public ITransitionScreen, public IPageTracking {
public:
    static constexpr const char* TRACKING_NAME = "liked songs";
    static constexpr const char* ROW_LINKAGE = "LikedSongsPanel";
    static constexpr const char* TABS_LINKAGE = "LikedSongsTabs";
    static constexpr std::size_t MAX_OBJECTS = 14;
    static constexpr double ITEM_HEIGHT = 110;
    static constexpr double FIRST_ROW_Y = 22;
    static constexpr double HEADER_HEIGHT = 92;
    // A row that moved more than this between touch-down and tap was dragged, not tapped.
    static constexpr double TAP_SLOP = 10;
    static constexpr int ARTWORK_SIZE = 150;

    enum class Tab { Title, Artist };

    // The profile id (a ProfileId object or the id).
    explicit LikedSongScreen(const Value& profileId);
    ~LikedSongScreen() override;

    std::string getTrackingName() const override { return TRACKING_NAME; }
    void onLikedSongsUpdated() override;
    void prepareForTransitionIn() override;
    void prepareForTransitionAsComplete() override {}
    void prepareForTransitionOut() override;

    // --- What the screen shows (tests)
    Tab currentTab() const { return _tab; }
    const std::vector<std::shared_ptr<Song>>& sortedSongs() const { return _sorted; }
    const std::vector<MovieClipPtr>& rows() const { return _pool; }
    // The song a row shows.
    std::shared_ptr<Song> songOfRow(const MovieClip* row) const;
    std::size_t firstItemPosition() const { return _first; }
    bool reachedEnd() const { return _reachedEnd; }
    bool reachedBeginning() const { return _reachedBeginning; }
    const std::shared_ptr<ScrollController>& scrollController() const { return _scroll; }
    const std::shared_ptr<Sprite>& content() const { return _content; }
    // One recycling step as the frame check runs it, for a vertical scroll speed.
    void recycle(double verticalSpeed);
    void selectTab(Tab tab);
    void back();

private:
    void onAdded();
    void onRemoved();
    void build();
    void buildHeader();
    void onProfile(const std::shared_ptr<ProfileDetails>& details);
    void render();
    void attachScroll();
    void bindRow(std::size_t poolIndex, std::size_t songIndex);
    void moveRowsThatLeftTop();
    void moveRowsThatLeftBottom();
    double onScreenY(const DisplayObject& row) const;
    void onRowDown(const MovieClip* row);
    void onRowTap(const MovieClip* row);
    void onFrame();
    void rebuildForOrientation();

    std::string _profileId;
    std::shared_ptr<ProfileDetails> _details;
    Tab _tab = Tab::Title;
    std::vector<std::shared_ptr<Song>> _sorted;
    std::vector<MovieClipPtr> _pool;
    std::vector<std::size_t> _rowSongs;
    std::vector<std::shared_ptr<BasePlayMusicButton>> _playButtons;
    std::size_t _first = 0;
    bool _reachedEnd = false;
    bool _reachedBeginning = true;
    const MovieClip* _touchedRow = nullptr;
    double _touchedY = 0;
    double _keptScroll = 0;
    bool _built = false;
    std::shared_ptr<MoreHeader> _header;
    MovieClipPtr _tabs;
    std::shared_ptr<Sprite> _scrollContainer;
    std::shared_ptr<Sprite> _content;
    std::shared_ptr<ScrollController> _scroll;
    std::unique_ptr<ProfileDetailsLoaderView> _loader;
    NativeApplicationBackButtonUtil::Callback _backCallback;
    Lifetime _rowsLife;
    Lifetime _buildLife;
    Lifetime _orientationLife;
    Lifetime _life;
    ScopedConnection _frame;
};

}  // namespace qx
