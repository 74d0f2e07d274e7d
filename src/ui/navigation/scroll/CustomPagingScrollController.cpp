/*
 * Snaps a vertical scroll to one of a list of explicit positions, chosen from speed and position.
 * It takes the base class's paging lock, starts its animated scroll and tells the weakly held
 * delegate last.
 */
#include "ui/navigation/scroll/CustomPagingScrollController.h"

#include <algorithm>

namespace qx {

CustomPagingScrollController::CustomPagingScrollController(std::weak_ptr<ICustomPagingScrollController> delegate)
    : _delegate(std::move(delegate)) {
    setCheckClickOutsideViewport(false);
}

void CustomPagingScrollController::managePaging() {
    // Without thresholds there is nothing to snap to.
    if (_pageThresholds.empty()) return;
    if (!pagingEnabled() || !scrollingWithinContentArea() || scrollingLockedForPaging()) return;
    setScrollingLockedForPaging(true);
    const double y = scrollPosition().y;
    const double vy = speed().y;
    const int count = static_cast<int>(_pageThresholds.size());
    int index;
    // A moving window goes to the next threshold in its direction: with 0, 300 and 700 at y 350,
    // positive speed gives index 2, negative speed index 1.
    if (vy > 0) {
        index = count;
        for (int i = 0; i < count; ++i) {
            if (_pageThresholds[i] > y) {
                index = i;
                break;
            }
        }
    } else if (vy < 0) {
        index = -1;
        for (int i = count - 1; i >= 0; --i) {
            if (_pageThresholds[i] < y) {
                index = i;
                break;
            }
        }
    } else {
        index = static_cast<int>(currentPage().y);
    }
    // The searches leave count or -1 when no threshold lies ahead.
    index = std::clamp(index, 0, count - 1);
    currentPage().y = index;
    scrollToXY(0, _pageThresholds[index], true);
    if (auto delegate = _delegate.lock()) delegate->didPage(currentPage());
}

}  // namespace qx
