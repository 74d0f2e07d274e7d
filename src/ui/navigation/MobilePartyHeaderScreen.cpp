/*
 * Connects a party screen to a header view, either the one the screen manager shares or a newly
 * built one. setupHeader configures it and arms the header's back button and the device back key,
 * which both lead to onBack and its signal. Arming lasts for one press, and destroy undoes all of
 * it before the base runs its own clean-up.
 */
#include "ui/navigation/MobilePartyHeaderScreen.h"

#include "core/native/MobileDeviceUtil.h"
#include "core/value/ClassName.h"
#include "platform/clips/ClipLibrary.h"
#include "ui/IScreenManager.h"
#include "ui/UIUtils.h"
#include "ui/generic/LoadingAnimationFactory.h"
#include "ui/navigation/ScreenFactory.h"
#include "ui/navigation/ScreenManager.h"

QX_REGISTER_CLASS(MobilePartyHeaderScreen, "ui.navigation");
QX_REGISTER_INTERFACE(MobilePartyHeaderScreen, MobilePartyScreen);

namespace qx {

namespace {

// Gives null when the installed manager is not a ScreenManager or its header is not an
// IPartyHeaderView.
std::shared_ptr<IPartyHeaderView> sharedHeader() {
    auto* screens = dynamic_cast<ScreenManager*>(IScreenManager::installed());
    return screens ? std::dynamic_pointer_cast<IPartyHeaderView>(screens->getPartyHeader()) : nullptr;
}

// The view is built around the first child of the container clip; without one it is given a null
// Value.
std::shared_ptr<IPartyHeaderView> newHeader() {
    auto container = std::dynamic_pointer_cast<DisplayObjectContainer>(ClipLibrary::instance().create("PartyHeaderContainer"));
    Value clip;
    if (container && container->numChildren() > 0) clip = Value(container->getChildAt(0));
    return std::dynamic_pointer_cast<IPartyHeaderView>(ScreenFactory::create("PartyHeaderView", {clip}));
}

}  // namespace

MobilePartyHeaderScreen::MobilePartyHeaderScreen() = default;

MobilePartyHeaderScreen::~MobilePartyHeaderScreen() { disarmBack(); }

// Disarms first, so repeated calls never leave two back handlers attached. A header already held
// is kept unless the wanted ownership differs, but its settings are applied again each time.
IPartyHeaderView* MobilePartyHeaderScreen::setupHeader(bool owned) {
    disarmBack();
    if (!_header || _ownsHeader != owned) {
        _header = owned ? newHeader() : sharedHeader();
        _ownsHeader = owned;
    }
    if (!_header) return nullptr;
    _header->setBgColor(_headerColor);
    if (const MovieClipPtr& clip = _header->clip()) clip->setAlpha(headerAlpha());
    _header->setBackButtonVisible(hasBackButton());
    _header->setAutoUpdatePowerups(autoUpdatePowerups());
    _header->setHeaderType(headerType(), headerText());
    if (hasBackButton()) {
        _backArmed = true;
        _headerBack = _header->onBackClicked().add([this] { onBack(); });
        _backKey = NativeApplicationBackButtonUtil::makeCallback([this](Event&) { onBack(); });
        NativeApplicationBackButtonUtil::registerBackCallback(_backKey);
    }
    return _header.get();
}

void MobilePartyHeaderScreen::onBack() {
    if (!_backArmed) return;
    // Cleared before the dispatch, so a second press, from either the button or the key, is
    // ignored until setupHeader arms them again.
    _backArmed = false;
    _onBackClicked.dispatch();
}

void MobilePartyHeaderScreen::disarmBack() {
    _backArmed = false;
    _headerBack.disconnect();
    if (_backKey) NativeApplicationBackButtonUtil::unregisterBackCallback(_backKey);
    _backKey = nullptr;
}

void MobilePartyHeaderScreen::setHeaderColor(std::uint32_t colour) {
    _headerColor = colour;
    if (_header) _header->setBgColor(colour);
}

void MobilePartyHeaderScreen::showLoadingWheel() {
    removeLoadingWheel();
    // The wheel is centred in the space under the bar: with a stage 1000 high and top at 150, its
    // area is 850 high and starts at 150.
    const double top = MobileDeviceUtil::getPossibleTopOffset() + IPartyHeaderView::HEADER_HEIGHT * UIUtils::widthScaleRatio;
    auto wheel = LoadingAnimationFactory::createLoadingAnimation(UIUtils::stageWidth(), UIUtils::stageHeight() - top, true);
    wheel->setY(top);
    addChild(wheel);
    _loadingWheel = wheel;
}

void MobilePartyHeaderScreen::removeLoadingWheel() {
    if (_loadingWheel) UIUtils::removeFromParent(_loadingWheel);
    _loadingWheel.reset();
}

void MobilePartyHeaderScreen::destroy() {
    disarmBack();
    _onBackClicked.removeAll();
    if (_header) {
        // A shared header's clip may by now sit on another screen, so it is removed only while
        // this screen is its parent.
        if (const MovieClipPtr& clip = _header->clip(); clip && clip->parent() == this) UIUtils::removeFromParent(clip);
        _header.reset();
    }
    removeLoadingWheel();
    // The base runs teardown, so overrides of it find header() and loadingWheel() already null.
    MobilePartyScreen::destroy();
}

}  // namespace qx
