#pragma once

#include <memory>
#include <vector>

#include "ui/navigation/scroll/ICustomPagingScrollController.h"
#include "ui/navigation/scroll/ScrollController.h"

namespace qx {

// A scroll controller that pages vertically between explicit positions, one per item, so that
// items of different heights are paged one by one; the delegate hears of every page chosen.
// The owner turns paging on, registers the area, then sets the thresholds.
class CustomPagingScrollController : public ScrollController {
public:
    // A controller that accepts presses anywhere on the stage; the delegate is referenced.
    explicit CustomPagingScrollController(std::weak_ptr<ICustomPagingScrollController> delegate = {});

    // The vertical positions where the pages start, ascending.
    void setPageThresholds(std::vector<double> thresholds) { _pageThresholds = std::move(thresholds); }
    const std::vector<double>& pageThresholds() const { return _pageThresholds; }

    // Chooses the threshold to snap to from the vertical speed and position.
    void managePaging() override;

private:
    std::vector<double> _pageThresholds;
    std::weak_ptr<ICustomPagingScrollController> _delegate;
};

}  // namespace qx
