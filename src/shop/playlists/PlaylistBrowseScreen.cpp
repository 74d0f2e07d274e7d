/*
 * Shows a vertically scrolling list of browse categories under the shop header. Each setup
 * discards the previous container and builds a new list and scroller, while leaving the stage
 * detaches the scroller. Between transition in and transition out the screen also listens for
 * orientation changes and answers them by running its own removal and arrival handlers.
 */
#include "shop/playlists/PlaylistBrowseScreen.h"

#include "core/native/DeviceUtil.h"
#include "core/native/OrientationChangeListener.h"
#include "core/value/ClassName.h"
#include "platform/display/DisplayEventType.h"
#include "shop/playlists/BrowseCategoryList.h"
#include "ui/UIUtils.h"
#include "ui/helpers/MoreHeader.h"
#include "ui/navigation/scroll/ScrollController.h"

// Built by the screen manager with [source].
QX_REGISTER_CLASS_WITH_ARGUMENTS(PlaylistBrowseScreen, "shop", [](const std::vector<qx::Value>& a) {
    return std::static_pointer_cast<qx::Object>(std::make_shared<qx::PlaylistBrowseScreen>(a.empty() ? std::string() : a[0].toText()));
});
QX_REGISTER_INTERFACE(PlaylistBrowseScreen, ITransitionScreen);

namespace qx {

PlaylistBrowseScreen::PlaylistBrowseScreen(std::string source) : GenericShopScreen(std::move(source)) {}

// Detaches a scroller that is still attached; after onRemovedFromStage the pointer is already
// empty.
PlaylistBrowseScreen::~PlaylistBrowseScreen() {
    if (_scroller) _scroller->removeScrollControll();
}

void PlaylistBrowseScreen::prepareForTransitionIn() {
    _orientation = OrientationChangeListener::orientationChanged().add([this] { onOrientationChanged(); }, _life);
}

void PlaylistBrowseScreen::prepareForTransitionOut() { _orientation.disconnect(); }

void PlaylistBrowseScreen::setup() {
    if (_scrollContainer) {
        _scrollContainer->removeChildren();
        UIUtils::removeFromParent(_scrollContainer);
    }
    _scrollContainer = std::make_shared<Sprite>();
    _scrollContainer->setName("scrollContainer");
    // A width ratio of zero or less falls back to 1, which also keeps the division by scale below
    // valid.
    const double scale = UIUtils::widthScaleRatio > 0 ? UIUtils::widthScaleRatio : 1;
    _scrollContainer->setScaleX(scale);
    _scrollContainer->setScaleY(scale);
    const double top = _header ? _header->y() + _header->height() : 0;
    _scrollContainer->setY(top);
    addChild(_scrollContainer);

    _list = std::make_shared<BrowseCategoryList>(source());
    // The list sits inside the scaled container, so the stage width is divided by the scale first.
    // With a stage of 1600, a scale of 2 and a list 600 wide, x is (800 - 600) / 2 = 100.
    if (DeviceUtil::isTablet()) _list->setX((UIUtils::stageWidth() / scale - _list->width()) / 2);
    _scrollContainer->addChild(_list);

    // The old scroller must let go before its pointer is replaced, or it would stay attached with
    // no way to reach it here.
    if (_scroller) _scroller->removeScrollControll();
    _scroller = std::make_shared<ScrollController>();
    _scroller->setHorizontalScrollingEnabled(false);
    _scroller->addScrollControll(_scrollContainer, std::static_pointer_cast<DisplayObjectContainer>(shared_from_this()),
                                 Rectangle{0, top, static_cast<double>(UIUtils::stageWidth()), UIUtils::stageHeight() - top},
                                 std::nullopt, scale);
    _list->resetLocale();
}

void PlaylistBrowseScreen::onRemovedFromStage(Event& event) {
    GenericShopScreen::onRemovedFromStage(event);
    if (_scroller) _scroller->removeScrollControll();
    _scroller.reset();
}

void PlaylistBrowseScreen::onOrientationChanged() {
    // Off and on the stage again: the removal step, then the arrival's header and list.
    Event removed(DisplayEventType::REMOVED_FROM_STAGE);
    // Removal runs first so the old scroller is gone before the arrival step builds again.
    onRemovedFromStage(removed);
    Event added(DisplayEventType::ADDED_TO_STAGE);
    onAddedToStage(added);
}

}  // namespace qx
