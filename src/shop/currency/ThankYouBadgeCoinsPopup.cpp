/*
 * Turns the ticket thank-you popup into one for coins by overriding its text, art, header and
 * icons, while the base class keeps the flow. Both amounts go to the base constructor, so its
 * ticket-named fields hold coins here.
 */
#include "shop/currency/ThankYouBadgeCoinsPopup.h"

#include "core/value/ClassName.h"
#include "platform/clips/ClipLibrary.h"
#include "ui/CoinsHeader.h"
#include "ui/ITranslationManager.h"
#include "ui/UIUtils.h"

QX_REGISTER_CLASS_WITH_ARGUMENTS(ThankYouBadgeCoinsPopup, "shop.currency", [](const std::vector<qx::Value>& a) {
    // An argument that is missing counts as 0, so the popup can be created by name with fewer than
    // two.
    const auto number = [&a](std::size_t i) { return static_cast<int>(i < a.size() ? a[i].toInt(0) : 0); };
    return std::static_pointer_cast<qx::Object>(std::make_shared<qx::ThankYouBadgeCoinsPopup>(number(0), number(1)));
});
QX_REGISTER_INTERFACE(ThankYouBadgeCoinsPopup, IFinishedView);

namespace qx {

ThankYouBadgeCoinsPopup::ThankYouBadgeCoinsPopup(int startingCoins, int boughtCoins)
    : ThankYouBadgeTicketsPopup(startingCoins, boughtCoins, TRACKING_NAME) {}

std::string ThankYouBadgeCoinsPopup::getBodyText(int numItems) const {
    ITranslationManager* translations = UIUtils::translationManager();
    const Value values = Value::object({{"numCoins", UIUtils::getFormattedNumber(numItems)}});
    // Without a translation manager the bare key is shown, and the formatted amount is not.
    return translations ? translations->getText("THANK_YOU_COINS_PACK_TEXT", values) : "THANK_YOU_COINS_PACK_TEXT";
}

std::string ThankYouBadgeCoinsPopup::getGraphicName() const { return "thankYouBadgeCoin"; }

std::string ThankYouBadgeCoinsPopup::getTrackingName() const { return TRACKING_NAME; }

MovieClipPtr ThankYouBadgeCoinsPopup::getIntroAnimation() const {
    return ClipLibrary::instance().create("CoinThankYouCrateAnimation");
}

// Despite its name, _startingTickets is the coin balance from before the purchase.
void ThankYouBadgeCoinsPopup::addThankYouHeader() { addHeader(CoinsHeader::create<CoinsHeader>(false, _startingTickets)); }

DisplayObjectPtr ThankYouBadgeCoinsPopup::createIcon(const IconProps& props) const {
    auto icon = ClipLibrary::instance().create("CoinContainer");
    icon->setX(props.x);
    icon->setY(props.y);
    icon->setRotation(props.rotation);
    // Kept at scale 1, the coin centred on the clip's origin.
    if (icon->numChildren() > 0) {
        auto coin = icon->getChildAt(0);
        // Measured in the coin's own coordinates, so negating the centre brings it to the origin:
        // x 10 and width 40 put the centre at 30 and the coin at -30. A clip without children is
        // returned as it is.
        const Rectangle box = coin->getBounds(coin.get());
        coin->setX(-(box.x + box.width / 2));
        coin->setY(-(box.y + box.height / 2));
    }
    return icon;
}

}  // namespace qx
