/*
 * Shows the shop's VIP tab: a header chosen by the player's VIP state, with the VIP list below it.
 * Players without VIP get the common shop header, active subscribers one with their renewal date,
 * and other VIPs a third. The screen is built when it reaches the stage, and again after an
 * orientation change or when VIP items that weren't cached arrive. createHeader sets
 * _headerOffset, which createContent passes to the list, so the header has to come first.
 */
#include "shop/vip/ShopVipScreen.h"

#include <algorithm>
#include <cctype>

#include "core/log/Logger.h"
#include "core/native/DeviceUtil.h"
#include "core/native/MobileDeviceUtil.h"
#include "core/native/NativeServiceRegistry.h"
#include "core/native/OrientationChangeListener.h"
#include "core/sdk/Vono.h"
#include "core/value/ClassName.h"
#include "platform/DateTimeFormatter.h"
#include "platform/clips/ClipLibrary.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "server/MyProfileSummary.h"
#include "server/ProfileService.h"
#include "shop/ShopService.h"
#include "shop/vip/VipHeaderNonSubscriber.h"
#include "shop/vip/VipList.h"
#include "shop/vip/VipPurchaseUtil.h"
#include "shop/vip/VipSubscription.h"
#include "ui/ISoundManager.h"
#include "ui/ITranslationManager.h"
#include "ui/UIUtils.h"
#include "ui/generic/ProfilePicture.h"
#include "ui/helpers/ButtonHelper.h"

QX_REGISTER_CLASS_WITH_ARGUMENTS(ShopVipScreen, "shop.vip", [](const std::vector<qx::Value>& a) {
    return std::static_pointer_cast<qx::Object>(std::make_shared<qx::ShopVipScreen>(
        a.empty() ? std::string() : a[0].toText(), a.size() > 1 && a[1].toBool()));
});
QX_REGISTER_INTERFACE(ShopVipScreen, BaseShopScreen);

namespace qx {

namespace {

// Falls back to 1, so the divisions by scale() below never meet a zero.
double scale() { return UIUtils::widthScaleRatio > 0 ? UIUtils::widthScaleRatio : 1; }

std::string lower(std::string text) {
    // Taken as unsigned char because std::tolower is undefined for negative values other than EOF.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

}  // namespace

ShopVipScreen::ShopVipScreen(std::string source, bool disableTabs)
    : BaseShopScreen(std::move(source), false), _tabsDisabled(disableTabs) {
    if (const MyProfileSummaryPtr me = ProfileService::me()) _vip = me->vip();
    _isVip = VipPurchaseUtil::isCurrentUserVip();
    const VipSubscriptionPtr subscription = _vip ? _vip->subscription() : nullptr;
    // Needs current VIP status, a subscription and the active state together; a VIP failing either
    // of the last two gets the non-subscriber header.
    _isSubscriber = _isVip && subscription &&
                    subscription->state() == std::optional<std::string>(VipSubscription::STATE_ACTIVE);
    ShopService* service = Vono::shopService();
    if (service && service->getCachedSubscriptionItems().empty()) {
        // The reply may come after the screen is gone, hence the guard. Off the stage it is
        // ignored, as onAddedToStage calls init anyway.
        service->getPurchasableVipItems()->onSuccess([this, guard = _life.guard()] {
            if (!guard.expired() && stage()) init();
        });
    }
}

ShopVipScreen::~ShopVipScreen() = default;

bool ShopVipScreen::openStoreUrl(const std::string& url) {
    const std::string scheme = lower(url.substr(0, url.find(':')));
    const bool web = url.find("://") == scheme.size() && (scheme == "http" || scheme == "https");
    if (!web) {
        Logger::warn("ShopVipScreen: refused to open the subscription address \"" + url + "\" (not http or https)");
        return false;
    }
    const NativeServiceRegistryPtr registry = NativeServiceRegistry::instance();
    if (!registry || !registry->deviceCapabilities()) return false;
    registry->deviceCapabilities()->openURL(url);
    // True means the address was handed to the device, not that a page opened.
    return true;
}

Value ShopVipScreen::renewalDate(double epochSeconds) {
    const DateTimeFormatter format("en-US");
    return Value::object({{"dd", format.format(epochSeconds, "d")},
                          {"mm", format.format(epochSeconds, "M")},
                          {"yyyy", format.format(epochSeconds, "yyyy")}});
}

void ShopVipScreen::onAddedToStage() {
    BaseShopScreen::onAddedToStage();
    // Set before init, so that a window height worked out while building already knows whether the
    // bar is hidden.
    _tabsHidden = _tabsDisabled;
    init();
    if (_tabsDisabled) {
        if (_tabs) _tabs->setVisible(false);
        if (iphoneXBottomPadding()) iphoneXBottomPadding()->setVisible(false);
    }
    _tabsDisabled = false;
    // The listener fires once and its handler registers the next one, so each layout has a single
    // listener.
    _orientation = OrientationChangeListener::orientationChanged().addOnce([this] { onAddedToStage(); }, _life);
}

void ShopVipScreen::onRemoved() {
    BaseShopScreen::onRemoved();
    // Keeps an orientation change from rebuilding the screen while it is off the stage.
    _orientation.disconnect();
}

double ShopVipScreen::getHeaderHeight() const { return _isVip ? VIP_HEADER_HEIGHT : BaseShopScreen::getHeaderHeight(); }

// Mixes design units, multiplied by the scale, with pixels. At scale 2, a stage of 2000 and a
// header of 100 leave 1800; with a bottom offset of 40 that is 1760 without tabs. With a bar of
// 108 and a top offset of 60 it is 1800 - 200 - 100 = 1500.
double ShopVipScreen::containerViewPortHeight() const {
    const double s = scale();
    const double bottom = MobileDeviceUtil::getPossibleBottomOffset();
    double height = UIUtils::stageHeight() - getHeaderHeight() * s;
    if (_tabsHidden || !_tabs) return height - bottom;
    // The window ends at the tab bar's top, as the other tabs' do: the list's end scrolls up
    // above the bar.
    const double tabsHeight = _tabs->height() * _tabs->scaleY();
    return height - (tabsHeight - 8) * s - (bottom + MobileDeviceUtil::getPossibleTopOffset());
}

// The list wants design units, so 1500 pixels at scale 2 become 750. It is refitted before the
// base method runs.
void ShopVipScreen::resetScroller() {
    // The list's window is known once the tab bar is in: its picture makes room for the buy button.
    if (_list) _list->fitToWindow(containerViewPortHeight() / scale());
    BaseShopScreen::resetScroller();
}

void ShopVipScreen::createHeader() {
    // The header can be rebuilt several times; this ends the previous one's button listeners, and
    // the old tablet band goes too.
    _vipHeaderLife.end();
    if (_tabletBand) UIUtils::removeFromParent(_tabletBand);
    _tabletBand.reset();
    if (!_isVip) {
        _headerOffset = 0;
        BaseShopScreen::createHeader();
        if (!_header) return;
        _header->gotoAndStop("editSave");
        // The frame has a coin counter of its own.
        setupHeaderCoins();
        for (const char* hidden : {"search", "editButton"})
            if (auto child = _header->getChildByName(hidden)) child->setVisible(false);
        if (ITranslationManager* t = UIUtils::translationManager())
            t->setText(_header->getDescendantAs<TextField>("headerText"), "BECOME_A_VIP_HEADER");
        return;
    }
    if (_isSubscriber) {
        auto header = std::dynamic_pointer_cast<MovieClip>(ClipLibrary::instance().create(SUBSCRIBER_HEADER_ART));
        if (header) {
            header->stop();
            fillSubscriberHeader(header);
        }
        createVipHeader(header, SUBSCRIBER_HEADER_HEIGHT);
    } else {
        createVipHeader(VipHeaderNonSubscriber::create(_source), NON_SUBSCRIBER_HEADER_HEIGHT);
    }
}

void ShopVipScreen::createVipHeader(const MovieClipPtr& header, double height) {
    // Set even when the clip is missing, so the list still receives the offset.
    _headerOffset = height;
    _header = header;
    if (!_header) return;
    _header->setName("header");
    const auto art = _header->getChildByName("headerBg");
    // The background is measured when there is one, so parts sticking out of it don't affect the
    // scale. Art half as wide as DEFAULT_WIDTH is doubled.
    const double artWidth = art ? art->width() : _header->width();
    if (artWidth > 0) {
        const double ratio = UIUtils::DEFAULT_WIDTH / artWidth;
        _header->setScaleX(ratio);
        _header->setScaleY(ratio);
    }
    _header->setY(MobileDeviceUtil::getPossibleTopOffset() / scale());
    if (auto back = _header->getChildByName("back")) {
        ButtonHelper::setupButton(back);
        back->addEventListener(MouseEvent::CLICK, [this] { onBack(); }, _vipHeaderLife);
    }
    if (DeviceUtil::isTablet()) {
        const double stageWidth = UIUtils::stageWidth() / scale();
        const double offset = (stageWidth - UIUtils::DEFAULT_WIDTH) / 2;
        _header->setX(offset);
        _tabletBand = std::make_shared<Shape>();
        _tabletBand->graphics().beginFill(TABLET_HEADER_COLOR);
        _tabletBand->graphics().drawRect(0, _header->y(), stageWidth, height * _header->scaleY());
        _tabletBand->graphics().endFill();
        // Added before the header, so the band lies behind it.
        addChild(_tabletBand);
        // Cancels the centring for the back button, keeping it at the stage's left. Its x is in
        // the header's own units: an offset of 100 at header scale 2 moves it by 50.
        if (auto back = _header->getChildByName("back")) back->setX(back->x() - offset / _header->scaleX());
    }
    addChild(_header);
}

void ShopVipScreen::fillSubscriberHeader(const MovieClipPtr& header) {
    if (auto picture = header->getChildByName("ProfilePicture")) ProfilePicture::replaceMyPicture(picture, "vipBorder");
    ITranslationManager* t = UIUtils::translationManager();
    if (t) t->setText(header->getDescendantAs<TextField>("headerText"), "YOU_ARE_MONTHLY_VIP_DESC", {}, false, false);
    const VipSubscriptionPtr subscription = _vip ? _vip->subscription() : nullptr;
    auto timer = header->getDescendantAs<TextField>("timerText");
    if (subscription && subscription->nextBillDate()) {
        // The bill date is in milliseconds and renewalDate takes seconds, hence the division by
        // 1000.
        if (t) t->setText(timer, "QUAVIX_VIP_STATUS_RENEW", renewalDate(*subscription->nextBillDate() / 1000));
    } else if (timer) {
        // An active subscription without a renewal date: no renewal line.
        timer->setVisible(false);
    }
    auto cancel = std::dynamic_pointer_cast<MovieClip>(header->getChildByName("cancelButton"));
    if (!cancel) return;
    if (t) t->setText(cancel->getDescendantAs<TextField>("textfield"), "MANAGE_SUBSCRIPTION");
    ButtonHelper::setupButton(cancel);
    // Copied into the listener, which then needs neither the subscription nor the screen. Without
    // a store address, openStoreUrl refuses the empty text and logs a warning.
    const std::string url = subscription && subscription->storeUrl() ? *subscription->storeUrl() : std::string();
    cancel->addEventListener(MouseEvent::CLICK, [url] {
        UIUtils::playClick();
        openStoreUrl(url);
    }, _vipHeaderLife);
}

void ShopVipScreen::createContent() {
    _list = std::make_shared<VipList>(_source, UIUtils::DEFAULT_WIDTH, _headerOffset);
    _content->addChild(_list);
    if (DeviceUtil::isTablet()) {
        const double stageWidth = UIUtils::stageWidth() / scale();
        // The same offset as the header's, so the two line up; the background is redrawn once the
        // list has its new place.
        _list->setX((stageWidth - UIUtils::DEFAULT_WIDTH) / 2);
        _list->redrawBgShape();
    }
    fadeInContent();
}

}  // namespace qx
