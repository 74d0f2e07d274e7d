#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Lifetime.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Sprite.h"

namespace qx {

class BasePlayMusicButton;
class MasteryStarsHelper;
class ProfileDetails;
class Song;
class TextField;

// The three comparisons of the music-compatibility screen under a fixed tab strip: both
// players' most mastered playlists, their most sent playlists, and the songs both like. The
// rows go into `content`, which the screen scrolls; the liked songs are fetched once, page by
// page, and each page that arrives redraws the likes tab while it is shown.
class MusicCompatibilityDetailList : public Sprite {
public:
    static constexpr const char* MASTERED_TAB = "MasteredTab";
    static constexpr const char* SENT_TAB = "SentTab";
    static constexpr const char* LIKES_TAB = "LikesTab";
    static constexpr const char* TABS_LINKAGE = "profile_MusicCompatibilityTabs";
    static constexpr const char* MASTERED_ROW_LINKAGE = "profile_MusicCompatibilityMasteredRow";
    static constexpr const char* SENT_ROW_LINKAGE = "profile_MusicCompatibilitySentRow";
    static constexpr const char* LIKED_ROW_LINKAGE = "profile_MusicCompatibilityLikedRow";
    // How far a row may move on the stage between touch-down and the tap.
    static constexpr double TAP_TOLERANCE = 10;
    // The top of the rows: the screen lays the content's first 75 units under the tab strip.
    static constexpr double ROWS_TOP = 75;
    static constexpr double NO_LIKES_WIDTH = 428;
    static constexpr double NO_LIKES_HEIGHT = 56;
    static constexpr double NO_LIKES_Y = 50;

    MusicCompatibilityDetailList(std::shared_ptr<ProfileDetails> profileDetails, std::function<void()> renderCallback);
    ~MusicCompatibilityDetailList() override;

    // The rows of the current tab.
    const std::shared_ptr<Sprite>& content() const { return _content; }
    // Renders again when the likes tab is current.
    void onLikedSongsUpdated();
    // Re-centres the tab strip on tablets.
    void redraw();
    // Selects a tab and renders it.
    void showTab(const std::string& state);

    const std::string& state() const { return _state; }
    const MovieClipPtr& tabs() const { return _tabs; }
    const std::vector<MovieClipPtr>& rows() const { return _rows; }
    const std::shared_ptr<TextField>& noLikesText() const { return _noLikesText; }

private:
    void onAdded();
    void render();
    void renderMastered();
    void renderSent();
    void renderLikes();
    void addRow(const MovieClipPtr& row);
    void onRowDown(const MovieClipPtr& row);
    void onRowTap(const MovieClipPtr& row, const std::shared_ptr<Song>& song);

    std::shared_ptr<ProfileDetails> _details;
    std::function<void()> _renderCallback;
    std::string _state = MASTERED_TAB;
    MovieClipPtr _tabs;
    std::shared_ptr<Sprite> _content;
    bool _likesNotFetched = true;
    bool _tabsSetUp = false;
    std::weak_ptr<MovieClip> _touchedRow;
    double _touchedY = 0;
    std::vector<MovieClipPtr> _rows;
    std::shared_ptr<TextField> _noLikesText;
    std::vector<std::shared_ptr<MasteryStarsHelper>> _stars;
    std::vector<std::shared_ptr<BasePlayMusicButton>> _playButtons;
    // The rows' listeners, ended at every render.
    Lifetime _renderLife;
    Lifetime _lifetime;
};

}  // namespace qx
