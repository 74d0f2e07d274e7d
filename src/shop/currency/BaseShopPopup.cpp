/*
 * Supplies the parts from which a shop popup builds its list, sale look and buttons. A derived
 * popup fills _scrollableContent, _thresholds and _scroller, calls createViewPort before
 * addScrollBottom, which reads the viewport's height, and ends with addScrolling; removeList
 * undoes this before a rebuild. The sale helpers rely on readSaleState having set _isOnSale and
 * _saleColor. Button listeners are kept per button, so erasing a button's entry disconnects all of
 * its listeners together.
 */
#include "shop/currency/BaseShopPopup.h"

#include <algorithm>

#include "platform/Loop.h"
#include "platform/clips/ClipLibrary.h"
#include "platform/display/DisplayEventType.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Shape.h"
#include "platform/display/Stage.h"
#include "server/IPackSaleController.h"
#include "shop/currency/ShopPopUpUtils.h"
#include "ui/UIUtils.h"
#include "ui/helpers/ButtonHelper.h"

namespace qx {

BaseShopPopup::BaseShopPopup(std::optional<std::string> trackingName) : BasePopup(std::move(trackingName)) {}

// The scroller is shared through scroller() and may have other holders, so it is detached
// explicitly here.
BaseShopPopup::~BaseShopPopup() {
    _buttonListeners.clear();
    if (_scroller) _scroller->removeScrollControll();
}

// The painted rectangle gives the container its full size even without children, which lets empty
// ones serve as spacers. Note the argument order: height comes before width.
std::shared_ptr<Sprite> BaseShopPopup::getItemContainer(double itemHeight, double itemWidth, double y) {
    auto container = std::make_shared<Sprite>();
    container->graphics().beginFill(0xFFFFFF);
    container->graphics().drawRect(0, 0, itemWidth, itemHeight);
    container->graphics().endFill();
    container->setX(0);
    container->setY(y);
    return container;
}

void BaseShopPopup::showTopGraphic(const std::shared_ptr<DisplayObjectContainer>& view, const std::string& frame, bool onSale,
                                   const ColorTransform& saleColor) {
    auto top = view ? view->getDescendantAs<MovieClip>("topGraphic") : nullptr;
    if (!top) return;
    // The frame is chosen before the tag is looked up, since which children exist can depend on
    // the frame.
    top->gotoAndStop(frame);
    if (onSale)
        if (auto tag = top->getDescendant("saleTag.saleTagBackground.background")) tag->setColorTransform(saleColor);
}

// The member pointer lets each popup ask about its own currency; CoinShopPopUp passes isCoinSale.
// It is called on an installed controller whose sale has started, and the colour is read whether
// or not there is a sale.
void BaseShopPopup::readSaleState(bool (IPackSaleController::*isThisSale)() const) {
    IPackSaleController* sales = IPackSaleController::installed();
    _isOnSale = sales && sales->hasSaleStarted() && (sales->*isThisSale)();
    _saleColor = ShopPopUpUtils::saleColor();
}

void BaseShopPopup::showSaleTopGraphic(const std::string& frame, const std::string& saleFrame) {
    showTopGraphic(_view, _isOnSale ? saleFrame : frame, _isOnSale, _saleColor);
}

// Sets both buttons each time, so a later call with the other state fully reverses an earlier one,
// as happens when paging between sale and full-price packs.
void BaseShopPopup::showBuyButton(const std::string& plain, const std::string& sale, bool onSale) {
    auto saleButton = std::dynamic_pointer_cast<DisplayObjectContainer>(_view->getChildByName(sale));
    ShopPopUpUtils::show(_view->getChildByName(plain), !onSale);
    ShopPopUpUtils::show(saleButton, onSale);
    if (onSale && saleButton) ShopPopUpUtils::tintChildren(*saleButton, {"background", "stroke", "oldPrice"}, _saleColor);
}

// Only the width is scaled: an area of 600 by 400 at scale 0.5 gives a viewport of 300 by 400.
// CoinShopPopUp scales the height itself once the edge clips are placed.
void BaseShopPopup::createViewPort(const DisplayObject& scrollArea, double scaleY) {
    _containerViewport = Rectangle{scrollArea.x(), scrollArea.y(), scrollArea.width() * scaleY, scrollArea.height()};
}

void BaseShopPopup::addScrollTop(const std::shared_ptr<DisplayObjectContainer>& scrollArea) {
    if (!scrollArea) return;
    auto edge = ClipLibrary::instance().create(TOP_SCROLL_EFFECT);
    if (!edge) return;
    edge->setName("topScrollEffect");
    // Presses go through the edge clip to the rows beneath it.
    edge->setMouseEnabled(false);
    edge->setX(0);
    edge->setY(-1);
    scrollArea->addChild(edge);
}

void BaseShopPopup::addScrollBottom(const std::shared_ptr<DisplayObjectContainer>& scrollArea) {
    if (!scrollArea) return;
    auto edge = ClipLibrary::instance().create(BOTTOM_SCROLL_EFFECT);
    if (!edge) return;
    edge->setName("bottomScrollEffect");
    edge->setMouseEnabled(false);
    edge->setX(0);
    // With a viewport height of 400 and a clip 30 high, y is 400 - 30 + 2 = 372, so the clip ends
    // 2 below the area.
    edge->setY(_containerViewport.height - edge->height() + LIST_EDGE_REACH);
    scrollArea->addChild(edge);
}

// Expects the content, scroller, viewport and thresholds to be ready; without content or scroller
// it does nothing.
void BaseShopPopup::addScrolling() {
    if (!_scroller || !_scrollableContent) return;
    auto self = std::dynamic_pointer_cast<DisplayObjectContainer>(shared_from_this());
    _scroller->addScrollControll(_scrollableContent, self, _containerViewport, std::nullopt, -1, true);
    _scroller->setPageThresholds(_thresholds);
    _rowFading = addEventListener(DisplayEventType::ENTER_FRAME, [this] { fadeRowsByWindow(); }, _life);
    // Fades once right away, so the rows do not show at full opacity until the next frame event.
    fadeRowsByWindow();
}

void BaseShopPopup::fadeRowsByWindow() {
    if (!_scrollableContent) return;
    const auto& window = _scrollableContent->scrollRect();
    if (!window || window->height <= 0) return;
    for (const DisplayObjectPtr& child : _scrollableContent->children()) {
        const auto row = std::dynamic_pointer_cast<DisplayObjectContainer>(child);
        // Spacer containers have no children and are passed over.
        if (!row || row->numChildren() == 0) continue;
        const DisplayObjectPtr description = row->getChildAt(0);
        // Measured in the content's coordinates, the same ones its scrollRect uses, so the two can
        // be compared directly.
        const Rectangle box = description->getBounds(_scrollableContent.get());
        if (box.height <= 0) continue;
        // For a window from 100 to 400 and a description from 350 to 450, half of it shows: (400 -
        // 350) / 100 = 0.5, which gives an opacity of (0.5 - 0.4) / (0.8 - 0.4) = 0.25. A row
        // wholly outside yields a negative overlap, raised to 0.
        const double shown =
            std::max(0.0, std::min(box.bottom(), window->bottom()) - std::max(box.y, window->y)) / box.height;
        description->setAlpha(std::clamp((shown - ROW_SHOWN_NONE) / (ROW_SHOWN_WHOLE - ROW_SHOWN_NONE), 0.0, 1.0));
    }
}

// The fading stops and the scroller lets go before the content is dropped. Each step tolerates a
// missing list, so this can be called before the first list and repeatedly.
void BaseShopPopup::removeList() {
    _rowFading.disconnect();
    if (_scroller) _scroller->removeScrollControll();
    _scroller = nullptr;
    if (_scrollableContent) UIUtils::removeFromParent(_scrollableContent);
    _scrollableContent = nullptr;
    _thresholds.clear();
}

void BaseShopPopup::addClickCallback(const DisplayObjectPtr& button, std::function<void()> callback) {
    if (!button) return;
    // Dropping the button's earlier listeners makes a second call replace the callback instead of
    // adding another.
    removeClickCallback(button);
    addButtonHandlers(button);
    auto& listeners = _buttonListeners[button.get()];
    // Stopping the press here keeps it from the list's drag handling. The "clicked" frame still
    // appears because its listener has the higher priority, 20 against 10, and has already run.
    listeners.emplace_back(button->addEventListener(
        MouseEvent::MOUSE_DOWN, [](Event& e) { e.stopImmediatePropagation(); }, _life, false, CLICK_PRIORITY));
    listeners.emplace_back(button->addEventListener(
        MouseEvent::CLICK, [callback = std::move(callback)](Event&) {
            if (callback) callback();
        }, _life, false, CLICK_PRIORITY));
}

void BaseShopPopup::removeClickCallback(const DisplayObjectPtr& button) {
    if (button) _buttonListeners.erase(button.get());
}

void BaseShopPopup::removeAllClickCallbacks() { _buttonListeners.clear(); }

void BaseShopPopup::addButtonHandlers(const DisplayObjectPtr& button) {
    if (!button) return;
    // The listeners are stored with the button, so a strong pointer in them would keep the button
    // alive through itself.
    std::weak_ptr<DisplayObject> weak = button;
    auto go = [weak](const char* label) {
        if (auto clip = std::dynamic_pointer_cast<MovieClip>(weak.lock())) ButtonHelper::safeGoLabel(clip.get(), label);
    };
    auto& listeners = _buttonListeners[button.get()];
    listeners.emplace_back(button->addEventListener(MouseEvent::MOUSE_DOWN, [go](Event&) { go("clicked"); }, _life,
                                                    false, FRAME_PRIORITY));
    for (const char* release : {MouseEvent::MOUSE_UP, MouseEvent::MOUSE_OUT, MouseEvent::RELEASE_OUTSIDE})
        listeners.emplace_back(
            button->addEventListener(release, [go](Event&) { go("normal"); }, _life, false, FRAME_PRIORITY));
    const DisplayObject* key = button.get();
    // The map is keyed by address, so a removed button's entry must go before another object can
    // take that address; key is compared and looked up but not dereferenced. A button put back on
    // the stage later needs addClickCallback again.
    listeners.emplace_back(button->addEventListener(DisplayEventType::REMOVED_FROM_STAGE, [this, key](Event& e) {
        // Dropped after this dispatch, which runs one of them.
        if (e.target() == key) Loop::current().callLater(0, [this, key] { _buttonListeners.erase(key); }, _life);
    }, _life));
}

}  // namespace qx
