#pragma once

#include <memory>
#include <string>
#include <vector>

#include "opponents/PreviousOpponentView.h"
#include "platform/Connection.h"
#include "platform/Lifetime.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Sprite.h"
#include "server/IPreviousOpponentsScreen.h"
#include "tracking/IPageTracking.h"
#include "ui/IDestroyable.h"
#include "ui/NativeApplicationBackButtonUtil.h"
#include "ui/UnstackableScreen.h"
#include "ui/transitions/ITransitionScreen.h"

namespace qx {

class MoreHeader;
class ScrollController;
class TextField;

// The players with whom the player had a challenge that is over, loaded from the server in
// pages of 20 (the list lives in the challenge controller) and grown by a page each time the
// list comes to rest below its top. A tap on a row opens that opponent's profile. The history
// keeps it as its class and scroll position; building it or giving it the data does nothing
// else: its work starts when it is added to the display, where it also registers with the
// session for the pages that arrive.
class PreviousOpponentsScreen : public Sprite,
                                public ITransitionScreen,
                                public UnstackableScreen,
                                public IDestroyable,
                                public IPageTracking,
                                public IPreviousOpponentsScreen {
public:
    static constexpr double ROW_PITCH = 110;
    static constexpr double FIRST_ROW_Y = 100;
    static constexpr int VISIBLE_CELLS_INTERVAL_MARGIN = 3;
    static constexpr double TAP_GUARD_PIXELS = 10;
    static constexpr const char* EMPTY_LINKAGE_NAME = "NoPreviousOpponents";
    static constexpr const char* DIVIDER_LINKAGE_NAME = "graphics_DividingLine";

    PreviousOpponentsScreen();
    ~PreviousOpponentsScreen() override;

    // IPreviousOpponentsScreen: a page arrived, or its time-out passed.
    void updatePreviousOpponents() override;

    std::string getTrackingName() const override { return "previous opponents"; }

    // UnstackableScreen.
    Value getData() const override;
    std::string getClass() const override { return "PreviousOpponentsScreen"; }
    void renderWithData(const Value& data) override;

    // IDestroyable.
    void destroy() override;

    // ITransitionScreen.
    void prepareForTransitionIn() override;
    void prepareForTransitionAsComplete() override {}
    void prepareForTransitionOut() override;

    // The visibility window over n rows: the first and last visible row.
    static std::pair<int, int> visibleWindow(double scrollY, double contentTop, double visibleHeight, double rowHeight,
                                             int rowCount);

    // A row's vertical position on the screen, in whole pixels (the tap guard's measure).
    static int screenY(const DisplayObject& row);

    const std::vector<std::shared_ptr<PreviousOpponentView>>& rows() const { return _rows; }
    const std::shared_ptr<ScrollController>& scrollController() const { return _scroll; }
    const std::shared_ptr<Sprite>& scrollContainer() const { return _scrollContainer; }
    const MovieClipPtr& loadingWheel() const { return _loadingWheel; }
    const MovieClipPtr& emptyState() const { return _emptyState; }
    bool loadingMore() const { return _loadingMore; }
    double savedScrollPosition() const { return _savedScrollPosition; }

protected:
    // Called with each row made, to follow its press and tap.
    void followRow(const std::shared_ptr<PreviousOpponentView>& row);
    void updateVisibleRows();
    void back();

private:
    void onAdded();
    void onRemoved();
    void makeHeader();
    void layoutForTablet();
    void buildListContent();
    void setupScrolling();
    void onScrollStopped();
    void showMiddleWheel();
    void removeWheel();
    void onRowTap(PreviousOpponentView& row);
    void onOrientationChanged();

    std::shared_ptr<MoreHeader> _header;
    std::shared_ptr<Sprite> _scrollContainer;
    std::shared_ptr<Sprite> _content;
    std::shared_ptr<ScrollController> _scroll;
    std::vector<std::shared_ptr<PreviousOpponentView>> _rows;
    double _rowHeight = 0;
    double _savedScrollPosition = 0;
    MovieClipPtr _loadingWheel;
    MovieClipPtr _emptyState;
    std::shared_ptr<TextField> _note;
    bool _loadingMore = false;
    std::weak_ptr<PreviousOpponentView> _pressedRow;
    int _pressedY = 0;
    std::shared_ptr<DisplayObject> _safeAreaBand;
    NativeApplicationBackButtonUtil::Callback _backCallback;
    ScopedConnection _frameListener;
    ScopedConnection _scrollStopListener;
    ScopedConnection _orientationListener;
    Lifetime _stageLife;
    Lifetime _lifetime;
};

}  // namespace qx
