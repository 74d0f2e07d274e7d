#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/Connection.h"
#include "platform/Lifetime.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"
#include "server/ProfileSummary.h"
#include "ui/TextFieldProperties.h"

namespace qx {

class PvPStatus;

// One row of the home game lists (art homeScreen_PvpElement, origin at its horizontal centre,
// 74.1 below its top): one standing challenge with the opponent's picture, name and online dot,
// both weekly scores, the age of the current round, the unread chat messages and an action
// label whose text and colour follow the row's state. Rows are pooled: each new challenge
// rewrites what any state set. Touches go to the row as a whole; the zones of a tap are tests
// on its x in row coordinates (-320 to 320).
class NewPvpListElement : public Sprite {
public:
    static constexpr const char* LINKAGE_NAME = "homeScreen_PvpElement";
    static constexpr const char* ENDED_GAME_LINKAGE_NAME = "DeletedExpiredElement";
    // The snapshot's size and where the row's origin lies in it.
    static constexpr int SNAPSHOT_WIDTH = 640;
    static constexpr int SNAPSHOT_HEIGHT = 131;
    static constexpr double ORIGIN_X = 320;
    static constexpr double ORIGIN_Y = 74.1;
    // The shift of the landscape tablet layout.
    static constexpr double tabletOffset = 151;
    // Tap zones: left of the first is the picture, right of the second the action label.
    static constexpr double PICTURE_ZONE_END = -180;
    static constexpr double ACTION_ZONE_START = 150;
    static constexpr int PICTURE_SIZE = 200;
    static constexpr double ENDED_GAME_ALPHA = 0.3;
    // Design units between the indicator and the digits of either weekly score.
    static constexpr double SCORE_GAP = 8;
    // Design units between the opponent's score or the new label and the action label's ink.
    static constexpr double ACTION_GAP = 16;
    // The background's divider ends this far right of the origin (24 in from the row's edge); the
    // landscape tablet layout stretches it with the row. The action label's ink ends inside it.
    static constexpr double DIVIDER_END = 296;

    // Rows are shown as flat snapshots while the list moves (Android).
    static bool USE_BITMAP_OPTIMIZATION;

    // A row on the list's background pixels.
    explicit NewPvpListElement(BitmapDataPtr backgroundBitmapData);
    ~NewPvpListElement() override;

    // Renders the row for the challenge; null releases what the row holds (picture download,
    // profile, chat).
    void setModel(const std::shared_ptr<PvPStatus>& pvpStatus);
    const std::shared_ptr<PvPStatus>& pvpStatus() const { return _pvpStatus; }
    // Shows other background pixels; the row is dirty when they differ.
    void setBackgroundBitmapData(const BitmapDataPtr& pixels);
    const BitmapDataPtr& backgroundBitmapData() const { return _backgroundImage->bitmapData(); }
    // The tablet landscape or portrait layout, then the unread count.
    void adjustLayout();
    // The snapshot, drawn again first when there is none or the row is dirty.
    BitmapPtr toBitmap();
    bool isDirty() const { return _isDirty; }
    // Rewrites the age of the current round.
    void refreshTimestamp();

    static bool hasClickedPicture(double x) { return x < PICTURE_ZONE_END; }
    bool hasClickedActionButton(double x) const;
    bool shouldNudge() const;
    bool shouldDelete() const { return _isInDeleteMode; }
    bool shouldGameOver() const;
    bool isDeleted() const;
    void toggleDelete(bool value) { _isInDeleteMode = value; }
    // Press feedback of the action label.
    void onMouseDown();
    void onMouseUp();

    // --- State, for the screen and tests

    // One of PvpListElementStates' state texts; empty before the first challenge.
    const std::string& state() const { return _state; }
    const ProfileSummaryPtr& profileSummary() const { return _profileSummary; }
    // The address of the picture whose download the row observes.
    const std::optional<std::string>& pictureUrl() const { return _pictureUrl; }
    // The profile picture clip standing in for the placeholder.
    const MovieClipPtr& pictureClip() const { return _picture; }
    const MovieClipPtr& view() const { return _view; }
    // A child of the row's art (or of the ended-game widgets) by name or dotted path.
    DisplayObjectPtr child(std::string_view path) const;
    std::shared_ptr<TextField> field(std::string_view path) const;
    // The ended-game widgets, once made.
    const std::shared_ptr<TextField>& endedGameName() const { return _deleteStateUserName; }
    const std::shared_ptr<TextField>& endedGameDescription() const { return _deleteStateDesc; }
    const std::shared_ptr<TextField>& endedGameLink() const { return _deleteStateSeePrevious; }
    const DisplayObjectPtr& endedGameCloseButton() const { return _deleteStateCloseBtn; }
    bool isLandscapeAdjusted() const { return _isLandscapeAdjusted; }

private:
    void releasePictureDownload();
    // Whether the picture last made from a challenge is what the challenge would make now.
    bool pictureStillShows(const PvPStatus& status) const;
    void replacePicture(bool vip);
    // Asks for the opponent's picture in the current picture clip and observes its download.
    void loadOpponentPicture(const PvPStatus& status);
    // Whether a downloaded picture shows in the picture clip.
    bool pictureArrived() const;
    // Observes the download of url; false when none is pending for it.
    bool observePicture(const std::optional<std::string>& url);
    void fetchProfile();
    void setProfile(const ProfileSummaryPtr& profile);
    void followChat();
    void refreshUnreadCount();
    void decideState();
    void renderState();
    void renderEndedGame();
    void renderAccept();
    // The new challenge's label at its size where the room left of its art's box holds it.
    void placeNewLabel();
    void renderScores();
    // Both scores with room for their digits, the indicator between them clear of each.
    void placeScores();
    void commonFinish();
    void setActionLabel(const std::string& key, std::uint32_t colour);
    // The action label's text on one line where its column holds it: about its drawn centre, moved
    // left to end inside the divider, the scores or the new label moved left where the room after
    // the name and the time makes one line of it. A longer text wraps in the drawn box; one word too long is fitted.
    void placeActionLabel();
    // How far left a field and those after it may move, its ink keeping a gap after the name and
    // the time.
    double roomAfterName(const TextField& first) const;
    void setActionColour(std::uint32_t colour);
    void createEndedGameWidgets();
    void setEndedGameWidgetsVisible(bool visible);
    void placeEndedGameWidgets(double shift);
    void applyLandscape(bool landscape);
    void markDirty();
    void discardSnapshot();

    MovieClipPtr _view;
    std::shared_ptr<PvPStatus> _pvpStatus;
    ProfileSummaryPtr _profileSummary;
    // The followed chat's update listener.
    ScopedConnection _chat;
    std::string _state;
    bool _isInDeleteMode = false;
    BitmapPtr _backgroundImage;
    MovieClipPtr _picture;
    BitmapPtr _bitmap;
    bool _isDirty = true;
    std::optional<std::string> _pictureUrl;
    // What the picture was made from at the last challenge (while pooled too): a row given
    // a game with the same opponent and picture again keeps it. Reset when the profile or the
    // ended state changes the picture.
    struct PictureSource {
        std::string opponentId;
        std::string address;
        bool vip = false;
        std::string url;
    };
    std::optional<PictureSource> _pictureSource;
    std::unique_ptr<TextFieldProperties> _nameTextProperties;
    bool _isLandscapeAdjusted = false;
    // The scores' boxes and the indicator's x as the art draws them.
    struct Span {
        double x = 0;
        double width = 0;
    };
    Span _userScoreArt, _opponentScoreArt, _newLabelArt;
    double _indicatorArtX = 0;
    // The ended-game art and its four widgets, made on first need.
    MovieClipPtr deleteElement;
    std::shared_ptr<TextField> _deleteStateUserName;
    std::shared_ptr<TextField> _deleteStateDesc;
    std::shared_ptr<TextField> _deleteStateSeePrevious;
    DisplayObjectPtr _deleteStateCloseBtn;
    // The widgets' places in the ended-game art.
    struct Place {
        double x = 0;
        double y = 0;
    };
    Place _namePlace, _descPlace, _linkPlace, _closePlace;
    // The action label's drawn top, height (one line), width and centre (upright layout's), taken
    // on its first text: the label moves from there.
    struct ActionBox {
        double y = 0;
        double height = 0;
        double width = 0;
        double centre = 0;
    };
    std::optional<ActionBox> _actionLine;
    // The row as a party interested in its picture download.
    std::shared_ptr<const char> _pictureObserver = std::make_shared<const char>(0);
    ScopedConnection _pictureAdded;
    // Renewed at each new challenge: callbacks of an earlier one are dropped.
    Lifetime _modelLife;
    Lifetime _life;
};

using NewPvpListElementPtr = std::shared_ptr<NewPvpListElement>;

}  // namespace qx
