#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Connection.h"
#include "platform/display/ColorTransform.h"
#include "platform/display/Rectangle.h"
#include "platform/display/Sprite.h"
#include "ui/navigation/scroll/CustomPagingScrollController.h"
#include "ui/popups/BasePopup.h"

namespace qx {

class IPackSaleController;
class MovieClip;

// The frame of the shop popups: a paged column of white item containers inside the view's
// scroll area, its fade edges, and buttons whose press never starts a drag of the list.
class BaseShopPopup : public BasePopup {
public:
    static constexpr const char* TOP_SCROLL_EFFECT = "popups_TopScrollEffect";
    static constexpr const char* BOTTOM_SCROLL_EFFECT = "popups_BottomScrollEffect";
    // How far the list's bottom edge clip reaches below its area.
    static constexpr double LIST_EDGE_REACH = 2;
    // The press stopper and the tap run at this priority, the frame changes before them.
    static constexpr int CLICK_PRIORITY = 10;
    static constexpr int FRAME_PRIORITY = 20;

    explicit BaseShopPopup(std::optional<std::string> trackingName = std::nullopt);
    ~BaseShopPopup() override;

    // Hands the rows to the scroller, paging on _thresholds, and from then on fades each row by
    // how much of it the window shows (fadeRowsByWindow).
    void addScrolling();
    // Each row's description (a row's first child) drawn at an opacity by the share of its bounds
    // inside the list's window: whole from ROW_SHOWN_WHOLE on, none up to ROW_SHOWN_NONE. The
    // packs beside the one at rest peek in by a sliver only, a cut picture: they show once
    // scrolled in.
    void fadeRowsByWindow();
    static constexpr double ROW_SHOWN_NONE = 0.4;
    static constexpr double ROW_SHOWN_WHOLE = 0.8;

    // The list's scroller (null before the first list) and its page offsets.
    const std::shared_ptr<CustomPagingScrollController>& scroller() const { return _scroller; }
    const std::vector<double>& thresholds() const { return _thresholds; }
    const std::shared_ptr<Sprite>& scrollableContent() const { return _scrollableContent; }

protected:
    // A white itemWidth by itemHeight rectangle at (0, y).
    static std::shared_ptr<Sprite> getItemContainer(double itemHeight, double itemWidth, double y);
    void createViewPort(const DisplayObject& scrollArea, double scaleY);
    void addScrollTop(const std::shared_ptr<DisplayObjectContainer>& scrollArea);
    void addScrollBottom(const std::shared_ptr<DisplayObjectContainer>& scrollArea);
    // Detaches the scroller and drops the rows.
    void removeList();

    // Press states on the button, a press stopper and callback as its tap.
    void addClickCallback(const DisplayObjectPtr& button, std::function<void()> callback);
    void removeClickCallback(const DisplayObjectPtr& button);
    // Stops the view's "topGraphic" at `frame`; on a sale its tag takes the sale colour.
    static void showTopGraphic(const std::shared_ptr<DisplayObjectContainer>& view, const std::string& frame, bool onSale,
                               const ColorTransform& saleColor);
    void removeAllClickCallbacks();
    // Whether the pack-sale controller runs a sale of this popup's currency now, and the sale colour.
    void readSaleState(bool (IPackSaleController::*isThisSale)() const);
    // The view's top graphic at `saleFrame` (its tag tinted) during the popup's sale, else at `frame`.
    void showSaleTopGraphic(const std::string& frame, const std::string& saleFrame);
    // The view's `plain` buy button, or its `sale` one tinted with the sale colour, by `onSale`.
    void showBuyButton(const std::string& plain, const std::string& sale, bool onSale);
    // "clicked" while pressed, "normal" on release, roll-out or a release anywhere.
    void addButtonHandlers(const DisplayObjectPtr& button);

    std::shared_ptr<Sprite> _scrollableContent;
    std::shared_ptr<CustomPagingScrollController> _scroller;
    Rectangle _containerViewport{};
    std::vector<double> _thresholds;
    bool _isOnSale = false;
    ColorTransform _saleColor{};

private:
    std::map<const DisplayObject*, std::vector<ScopedConnection>> _buttonListeners;
    ScopedConnection _rowFading;
};

}  // namespace qx
