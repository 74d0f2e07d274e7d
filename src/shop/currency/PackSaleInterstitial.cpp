/*
 * Builds its content clip once, on the first arrival on the stage, and keeps it for later
 * showings; the sale colour, countdown and close delay are set up again each time. A per-kind
 * table supplies the clip, the percentage getter and the shop to open, so one class serves several
 * sales. The badge is written later, from a frame script of its animation. Two timers work only
 * while the screen is on the stage, and a shared flag keeps a late close button from appearing
 * once the screen is being left.
 */
#include "shop/currency/PackSaleInterstitial.h"

#include <algorithm>
#include <optional>

#include "core/value/ClassName.h"
#include "platform/clips/ClipLibrary.h"
#include "platform/display/Rectangle.h"
#include "platform/display/MouseEvent.h"
#include "server/IGameHost.h"
#include "server/IInterstitialManager.h"
#include "server/IPackSaleController.h"
#include "server/IShopController.h"
#include "shop/currency/PackSaleUtil.h"
#include "ui/FontManager.h"
#include "ui/ITranslationManager.h"
#include "ui/UIUtils.h"
#include "ui/helpers/ButtonHelper.h"

// Takes the first argument as the interstitial's record; an empty argument list gives a null
// record.
QX_REGISTER_CLASS_WITH_ARGUMENTS(PackSaleInterstitial, "shop.currency", [](const std::vector<qx::Value>& a) {
    return std::static_pointer_cast<qx::Object>(std::make_shared<qx::PackSaleInterstitial>(a.empty() ? qx::Value() : a[0]));
});
QX_REGISTER_INTERSTITIAL(PackSaleInterstitial);

namespace qx {

// The first text doubles as the source given to the shop when its button is tapped; the third is
// what trackAction receives.
const PackSaleInterstitial::Kind PackSaleInterstitial::COINS{
    "packSale", "InterstitialCoinSale", "coin", &IPackSaleController::getPercentageOffForCoins,
    [](IShopController& shop, const std::string& source) { shop.openCashShop(source); }};

namespace {

// Without a translation manager the raw key is shown, and fit and upper have no effect.
void packSaleInterstitialSetKey(const std::shared_ptr<TextField>& field, const std::string& key, bool fit, bool upper) {
    if (!field) return;
    if (ITranslationManager* t = UIUtils::translationManager())
        t->setText(field, key, {}, fit, fit, upper);
    else
        FontManager::setFormatedText(field, key);
}

}  // namespace

PackSaleInterstitial::PackSaleInterstitial(Value record) : PackSaleInterstitial(std::move(record), COINS) {}

// Only a reference to the kind is kept, so it must outlive the screen; a static constant does.
PackSaleInterstitial::PackSaleInterstitial(Value record, const Kind& kind)
    : InterstitialScreen(std::move(record)), _kind(kind) {
    displayCloseButton = false;
}

PackSaleInterstitial::~PackSaleInterstitial() = default;

// The getter is virtual, so calling it through the member pointer still reaches the installed
// controller's own version. Without a controller the badge reads 0 percent.
int PackSaleInterstitial::percentage() const {
    IPackSaleController* sale = IPackSaleController::installed();
    return sale ? (sale->*_kind.percentage)() : 0;
}

void PackSaleInterstitial::onAddedToStage() {
    InterstitialScreen::onAddedToStage();
    // An earlier removal left this true; unless it is reset, a screen shown again would never get
    // its close button.
    _left = false;
    const bool first = !_content;
    if (first) buildContent();
    centreContent();
    // Each showing counts twice in the display history.
    if (const auto id = interstitialId())
        if (IInterstitialManager* manager = IInterstitialManager::installed()) manager->onDisplayed(*id);
    writeCountdown();
    if (IPackSaleController* sale = IPackSaleController::installed())
        if (auto top = _content->getChildByName("shopTop")) top->setColorTransform(sale->getSaleColor());
    // The first tick comes only after 500 ms, which is why the countdown was also written directly
    // above.
    _countdownTimer = Loop::current().setInterval(PackSaleUtil::REFRESH_RATE, [this] { writeCountdown(); });
    if (!_closeButton || !_closeButton->parent())
        _closeTimer = Loop::current().setTimeout(CLOSE_DELAY_MS, [this] {
            if (!_left) displayTheCloseButton();
        });
}

void PackSaleInterstitial::buildContent() {
    _content = ClipLibrary::instance().create(_kind.contentLinkage);
    IPackSaleController* sale = IPackSaleController::installed();

    if (auto title = _content->getDescendantAs<TextField>("title")) {
        const std::optional<std::string> own = sale ? sale->getSaleTitle() : std::nullopt;
        if (own && !own->empty()) {
            FontManager::setFormatedText(title, *own);
            UIUtils::autosize(title);
        } else {
            packSaleInterstitialSetKey(title, "IAP_SALE_PROMO_DEFAULT_TITLE", true, true);
        }
    }
    if (const auto description = _content->getDescendantAs<TextField>("description")) {
        packSaleInterstitialSetKey(description, "IAP_SALE_GENERIC_POPUP_DESC", false, false);
        UIUtils::wrapEvenly(*description);
    }
    if (auto expires = _content->getDescendantAs<TextField>("expires")) {
        // Grows to the left from its right edge.
        const double right = expires->x() + expires->width();
        packSaleInterstitialSetKey(expires, "IAP_SALE_EXPIRES_DESC", true, true);
        expires->setX(right - expires->width());
    }
    packSaleInterstitialSetKey(_content->getDescendantAs<TextField>("button.text"), "IAP_SALE_SHOP_BUTTON", true, false);
    if (auto button = _content->getChildByName("button")) {
        // The listener below is bound to the screen's lifetime, and the content is built once, so
        // a repeated showing adds no second click handler.
        ButtonHelper::setupButton(button);
        button->addEventListener(MouseEvent::CLICK, [this] { onShop(); }, _life);
    }
    _countdownField = _content->getDescendantAs<TextField>("timer");
    if (auto saving = _content->getDescendantAs<MovieClip>("savingAnimation"))
        saving->addFrameScript(BADGE_FRAME_INDEX, [this] { writeBadge(); }, _life.guard());
    // Below the close button.
    addChildAt(_content, 0);
}

// Both the colour and the percentage are read when the animation reaches its frame, not when the
// content is built. The percentage goes in before the word, because fitting the word also works on
// that field.
void PackSaleInterstitial::writeBadge() {
    auto savings = _content ? _content->getDescendantAs<DisplayObjectContainer>("savingAnimation.savings") : nullptr;
    if (!savings) return;
    if (IPackSaleController* sale = IPackSaleController::installed())
        if (auto background = savings->getChildByName("background")) background->setColorTransform(sale->getSaleColor());
    if (auto field = savings->getDescendantAs<TextField>("percentage"))
        FontManager::setFormatedText(field, UIUtils::formatPercent(percentage()));
    // A badge grown for a longer word keeps its top and right margins: it grows down and left into
    // the card, never over the banner above it or the card's edge; the picture under it moves left
    // with it.
    const DisplayObjectPtr animation = _content->getChildByName("savingAnimation");
    const DisplayObjectPtr disc = savings->getChildByName("background");
    const auto discBounds = [&] { return disc->getBounds(_content.get()); };
    // Measured before the word is fitted, as the fitting may grow the disc. Say the disc spans x
    // 100 to 220 and grows to 94 to 226: left is 220 - 226 = -6, so the animation moves 6 left and
    // the right edge is back at 220. The left edge ends at 88, and the picture moves 100 - 88 = 12
    // left.
    const std::optional<Rectangle> before = disc && animation ? std::optional(discBounds()) : std::nullopt;
    PackSaleUtil::writeCentredOffWord(*savings, BADGE_TEXT_RADIUS);
    if (!before) return;
    const Rectangle after = discBounds();
    const double left = before->right() - after.right();
    animation->setX(animation->x() + left);
    animation->setY(animation->y() + before->y - after.y);
    // As far as the badge's left edge went: the picture keeps its drawn place beside the badge.
    if (const DisplayObjectPtr picture = _content->getChildByName("picture"))
        picture->setX(picture->x() - std::max(0.0, before->x - (after.x + left)));
}

// The clip's origin goes to the middle of the stage, so its art is laid out around that origin.
// Does nothing until the content exists.
void PackSaleInterstitial::centreContent() {
    if (!_content) return;
    _content->setScaleX(UIUtils::scaleRatio);
    _content->setScaleY(UIUtils::scaleRatio);
    _content->setX(UIUtils::stageWidth() / 2);
    _content->setY(UIUtils::stageHeight() / 2);
}

void PackSaleInterstitial::writeCountdown() {
    if (_countdownField) FontManager::setFormatedText(_countdownField, PackSaleUtil::getTimestampExpirationText());
}

void PackSaleInterstitial::onOrientationChanged() {
    InterstitialScreen::onOrientationChanged();
    centreContent();
}

// The flag and the close timer come before the base's own removal, so nothing can bring up the
// close button during it. The countdown callback holds a bare pointer to the screen and is stopped
// here too.
void PackSaleInterstitial::removedFromStage() {
    _left = true;
    _closeTimer.cancel();
    InterstitialScreen::removedFromStage();
    _countdownTimer.cancel();
}

void PackSaleInterstitial::onClose() {
    if (IGameHost* host = IGameHost::installed()) host->showMainScreenNoUpdate();
}

// Goes home first and opens the shop last, so that the shop is the final navigation request.
// Without an installed shop controller the tap still leads home and is tracked.
void PackSaleInterstitial::onShop() {
    // The close button must not follow once the screen is being left.
    _left = true;
    _closeTimer.cancel();
    onClose();
    trackAction(std::string(_kind.trackingRef));
    if (IShopController* shop = IShopController::installed()) _kind.openShop(*shop, _kind.id);
}

}  // namespace qx
