#pragma once

#include <memory>
#include <string>

#include "core/async/Future.h"
#include "platform/Connection.h"
#include "platform/Lifetime.h"
#include "ui/navigation/GenericScreen.h"
#include "ui/navigation/scroll/ScrollList.h"
#include "ui/transitions/ITransitionScreen.h"

namespace qx {

// The players the signed-in player has blocked, as the block list holds them, page by page: a
// further page is asked for when the list is scrolled past its end while the server counts more
// players than are listed. A tap on a row opens that player's profile (where unblocking is).
class BlockedListScreen : public GenericScreen, public ITransitionScreen {
public:
    explicit BlockedListScreen(FuturePtr blockedListFuture);
    ~BlockedListScreen() override;

    std::string getTrackingName() const override { return "blocked list"; }
    void prepareForTransitionIn() override {}
    void prepareForTransitionAsComplete() override;
    void prepareForTransitionOut() override {}

    const ScrollListPtr& list() const { return _list; }
    // Whether a page request is under way (the first one included).
    bool isFetching() const { return _fetching; }

protected:
    void setup() override;
    void onRemovedFromStage(Event& event) override;

private:
    void onPage();
    void onPageFailed();
    void showStoreList();
    void onScroll();
    void layoutList();
    void onOrientationChanged();

    FuturePtr _pageFuture;
    bool _fetching = false;
    bool _overlayShown = false;
    ScrollListPtr _list;
    ScopedConnection _orientationListener;
    ScopedConnection _scrollListener;
    Lifetime _stageLife;
    Lifetime _life;
};

}  // namespace qx
