#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/value/Value.h"
#include "platform/Connection.h"
#include "platform/Lifetime.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Sprite.h"
#include "server/IVipTimeUIManager.h"
#include "server/OpponentDetails.h"
#include "tracking/IPageTracking.h"
#include "ui/IDestroyable.h"
#include "ui/NativeApplicationBackButtonUtil.h"
#include "ui/navigation/IBestMatchesListView.h"
#include "ui/transitions/ITransitionScreen.h"

namespace qx {

class MoreHeader;
class ScrollController;

// The players the server proposes as best matches, one panel each in a horizontal pager with
// dots, under the renewal clock. A panel challenges its player or, for a power-up (free for a
// VIP), asks the server for another; the answer comes back as a new list. The screen holds its
// own copy of the list and redraws every panel from it on arrival, on every update, on
// orientation changes and on VIP status changes.
class BestMatchesScreen : public Sprite,
                          public ITransitionScreen,
                          public IPageTracking,
                          public IDestroyable,
                          public IBestMatchesListView {
public:
    static constexpr double PANEL_WIDTH = 640;
    static constexpr double CLOCK_GAP = 30;
    static constexpr double DOT_SPACING = 30;
    static constexpr double DOTS_BELOW = 25;
    static constexpr double NO_MATCH_Y = 200;
    static constexpr double NO_MATCH_DESCRIPTION_GAP = 5;
    static constexpr double MASTERED_SHIFT = 30;
    static constexpr double LOADING_LIFT = 22;
    static constexpr double INLINE_BUTTON_SHIFT = 30;
    static constexpr double MORE_INFO_GAP = 8;
    static constexpr std::size_t PLAYLIST_ROWS = 4;
    static constexpr const char* PANEL_LINKAGE = "BestMatchPanel";
    static constexpr const char* NO_MATCH_LINKAGE = "NoBestMatch";
    static constexpr const char* CLOCK_LINKAGE = "BestMatchesClock";
    static constexpr const char* DOT_LINKAGE = "creategame_PageDot";

    BestMatchesScreen(Value list, int selectedIndex);
    ~BestMatchesScreen() override;

    // Takes a new list and redraws; the pending panel shows "noMatch" when its entry did not change.
    void updateBestMatchesList(const Value& bestMatchesDetails) override;

    std::string getTrackingName() const override { return "best match"; }

    void prepareForTransitionIn() override;
    void prepareForTransitionAsComplete() override {}
    void prepareForTransitionOut() override;

    void destroy() override;

    // Fills a clip's rows "playlist0".."playlist3" (each `nameText` and `stars`) with the first
    // four playlists and hides the others.
    static void fillPlaylistRows(DisplayObjectContainer& holder, const std::vector<GenrePtr>& playlists);
    // The x of dot i of n, centred on a stage of that width.
    static double dotX(double stageWidth, std::size_t n, std::size_t i, double scale);

    int page() const { return _page; }
    int pendingShuffleIndex() const { return _pendingShuffleIndex; }
    const std::vector<MovieClipPtr>& panels() const { return _panels; }
    const std::vector<DisplayObjectPtr>& dots() const { return _dots; }
    const std::shared_ptr<MoreHeader>& header() const { return _header; }
    const MovieClipPtr& clock() const { return _clock; }
    const MovieClipPtr& noBestMatch() const { return _noBestMatch; }
    const std::shared_ptr<Sprite>& panelLayer() const { return _panelLayer; }
    const std::shared_ptr<ScrollController>& pager() const { return _pager; }
    const std::vector<OpponentDetailsPtr>& list() const { return _list; }

private:
    void onAdded();
    void onRemoved();
    void buildHeader();
    // The held list drawn again (not a new list): a pending shuffle stays pending.
    void redrawHeld();
    void draw(bool newMatchFound, bool keepPending);
    void drawNoBestMatch(DisplayObjectContainer& parent, const MovieClipPtr& clip, double x, double y);
    void fillPanel(const MovieClipPtr& panel, const OpponentDetailsPtr& entry, std::size_t index, bool newMatchFound,
                   bool keepPending);
    void fillInfo(const MovieClipPtr& panel, const OpponentDetailsPtr& entry);
    void setupDefaultButtons(const MovieClipPtr& panel, const OpponentDetailsPtr& entry);
    void setupShuffleButton(const MovieClipPtr& panel, const OpponentDetailsPtr& entry, bool challenged);
    void writePowerUpCounts();
    void useInlineButtons(const MovieClipPtr& panel);
    void placeLayers();
    void setupPager();
    void showPage(int page);

    void onChallenge(const OpponentDetailsPtr& entry);
    void onShuffle(const OpponentDetailsPtr& entry, std::size_t index);
    void onProfile(const OpponentDetailsPtr& entry);
    void onCompatibility(const OpponentDetailsPtr& entry);
    void back();

    std::vector<OpponentDetailsPtr> _list;
    int _page = 0;
    int _pendingShuffleIndex = -1;
    bool _clockCreated = false;
    std::shared_ptr<MoreHeader> _header;
    MovieClipPtr _clock;
    MovieClipPtr _noBestMatch;
    std::shared_ptr<Sprite> _panelLayer;
    std::vector<MovieClipPtr> _panels;
    std::vector<DisplayObjectPtr> _dots;
    std::shared_ptr<ScrollController> _pager;
    DisplayObjectPtr _safeAreaBand;
    IVipTimeUIManager::StatusChangeCallback _vipCallback;
    NativeApplicationBackButtonUtil::Callback _backCallback;
    ScopedConnection _orientationListener;
    ScopedConnection _pageListener;
    // The panels' listeners, ended at every draw.
    Lifetime _drawLife;
    Lifetime _headerLife;
    Lifetime _lifetime;
};

}  // namespace qx
