#include "ui/navigation/MobilePartyHeaderScreen.h"

#include "core/value/ClassName.h"
#include "platform/clips/ClipLibrary.h"
#include "platform/display/DisplayObjectContainer.h"
#include "ui/IScreenManager.h"
#include "ui/UIUtils.h"
#include "ui/generic/LoadingAnimationFactory.h"
#include "ui/navigation/ScreenFactory.h"

QX_REGISTER_CLASS(MobilePartyHeaderScreen, "party");
QX_REGISTER_INTERFACE(MobilePartyHeaderScreen, MobilePartyScreen);

namespace qx {

namespace {

// A bar of a screen's own, from a fresh copy of the header art.
std::shared_ptr<DisplayObject> makeOwnBar() {
    auto container = std::dynamic_pointer_cast<DisplayObjectContainer>(ClipLibrary::instance().create("PartyHeaderContainer"));
    Value clip;
    if (container && container->numChildren() > 0) clip = Value(std::static_pointer_cast<Object>(container->getChildAt(0)));
    return ScreenFactory::create("PartyHeaderView", {clip});
}

}  // namespace

MobilePartyHeaderScreen::~MobilePartyHeaderScreen() = default;

IPartyHeaderView* MobilePartyHeaderScreen::setupHeader(bool owned) {
    std::shared_ptr<DisplayObject> bar;
    if (owned) {
        if (!_ownedHeader) _ownedHeader = makeOwnBar();
        bar = _ownedHeader;
    } else if (IScreenManager* screens = IScreenManager::installed()) {
        bar = screens->getPartyHeader();
    }
    auto* view = dynamic_cast<IPartyHeaderView*>(bar.get());
    if (!view) return nullptr;
    _headerObject = bar;
    _headerView = view;

    view->setBgColor(headerColor());
    view->setBgAlpha(headerAlpha());
    if (auto clip = view->clip()) {
        clip->setScaleX(1);
        clip->setScaleY(1);
        clip->setY(0);
    }
    if (!_resetOnRemoved.connected()) _resetOnRemoved = onRemoved().add([this] { resetHeader(); });
    if (hasBackButton()) {
        addBackButtonSignal();
        view->setBackButtonVisible(true);
    } else {
        view->setBackButtonVisible(false);
    }
    view->setAutoUpdatePowerups(autoUpdatePowerups());

    const std::string type = headerType();
    if (type == IPartyHeaderView::TYPE_INBOX)
        view->showInboxAndTickets();
    else if (type == IPartyHeaderView::TYPE_STATS_POWERUPS)
        view->showStatsWithPowerups();
    else if (type == IPartyHeaderView::TYPE_STATS_COINS)
        view->showStatsCoins();
    else if (type == IPartyHeaderView::TYPE_TEXT)
        view->showText(headerText());

    if (auto clip = view->clip()) {
        clip->setScaleX(1);
        clip->setScaleY(1);
    }
    return view;
}

void MobilePartyHeaderScreen::addBackButtonSignal() {
    if (!_headerView) return;
    // One forwarding at a time: a later setupHeader replaces the earlier one.
    _backForwarding = _headerView->onBackClicked().addOnce([this] { _backSignal.dispatch(); });
}

void MobilePartyHeaderScreen::resetHeader() {
    if (_headerView && hasBackButton() && _backForwarding.connected()) _backForwarding.disconnect();
}

void MobilePartyHeaderScreen::updateVideoButtonState() {
    if (_headerView) _headerView->updateVideoButtonState();
}

void MobilePartyHeaderScreen::setHeaderColor(std::uint32_t colour) {
    _headerColor = colour;
    if (_headerView) _headerView->setBgColor(colour);
}

void MobilePartyHeaderScreen::destroy() {
    resetHeader();
    _backForwarding.disconnect();
    _resetOnRemoved.disconnect();
    _backSignal.removeAll();
    if (_headerView) {
        auto clip = _headerView->clip();
        if (_ownedHeader && _headerObject == _ownedHeader) {
            UIUtils::removeFromParent(clip);
            _headerView->dispose();
        } else if (clip && contains(clip.get())) {
            UIUtils::removeFromParent(clip);
        }
    }
    _headerView = nullptr;
    _headerObject.reset();
    _ownedHeader.reset();
    MobilePartyScreen::destroy();
}

double MobilePartyHeaderScreen::loadingWheelYPosition() const {
    const double h = IPartyHeaderView::HEADER_HEIGHT * UIUtils::widthScaleRatio;
    return h + (UIUtils::stageHeight() - h) / 2;
}

void MobilePartyHeaderScreen::showLoadingWheel() {
    if (!_loadingWheel) {
        _loadingWheel = LoadingAnimationFactory::getLoadingWheel(true);
        if (!_loadingWheel) return;
        addChild(_loadingWheel);
        _loadingWheel->setScaleX(UIUtils::widthScaleRatio);
        _loadingWheel->setScaleY(UIUtils::widthScaleRatio);
        _loadingWheel->setX(UIUtils::stageWidth() / 2.0);
    }
    _loadingWheel->setY(loadingWheelYPosition());
    _loadingWheel->setVisible(true);
    _loadingWheel->play();
}

void MobilePartyHeaderScreen::removeLoadingWheel() {
    if (!_loadingWheel || !contains(_loadingWheel.get())) return;
    _loadingWheel->setVisible(false);
    _loadingWheel->stop();
    UIUtils::removeFromParent(_loadingWheel);
    _loadingWheel.reset();
}

}  // namespace qx
