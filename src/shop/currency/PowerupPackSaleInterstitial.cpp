/*
 * Supplies the shared sale interstitial with its power-up settings and writes the saving badge
 * from the parts found in the content clip. The base class receives the record and the Kind;
 * writeBadge then works on whatever parts exist, logging instead of failing when the art lacks
 * one.
 */
#include "shop/currency/PowerupPackSaleInterstitial.h"

#include "core/value/ClassName.h"
#include "server/IPackSaleController.h"
#include "server/IShopController.h"
#include "core/log/ErrorType.h"
#include "core/log/Logger.h"
#include "platform/display/TextField.h"
#include "shop/currency/PackSaleUtil.h"
#include "ui/FontManager.h"
#include "ui/UIUtils.h"

QX_REGISTER_CLASS_WITH_ARGUMENTS(PowerupPackSaleInterstitial, "shop.currency", [](const std::vector<qx::Value>& a) {
    return std::static_pointer_cast<qx::Object>(std::make_shared<qx::PowerupPackSaleInterstitial>(a.empty() ? qx::Value() : a[0]));
});
QX_REGISTER_INTERSTITIAL(PowerupPackSaleInterstitial);

namespace qx {

// The last two entries are behaviour: the sale controller's method that yields the percentage, and
// the action that opens the power-up shop with the given source.
const PackSaleInterstitial::Kind PowerupPackSaleInterstitial::POWERUPS{
    "powerupPackSale", "InterstitialPowerUpSale", "powerup", &IPackSaleController::getPercentageOffForPowerups,
    [](IShopController& shop, const std::string& source) { shop.openPowerupShop(source); }};

PowerupPackSaleInterstitial::PowerupPackSaleInterstitial(Value record) : PackSaleInterstitial(std::move(record), POWERUPS) {}

void PowerupPackSaleInterstitial::writeBadge() {
    // Missing content and a missing badge end alike, with one log entry and nothing written.
    auto savings = content() ? content()->getDescendantAs<DisplayObjectContainer>("savingAnimation.savings") : nullptr;
    if (!savings) {
        Logger::customError(ErrorType::ERROR_EDITOR_ASSETS,
                            std::string("_content.savingAnimation.savings") + " is null in PowerupPackSaleInterstitial");
        return;
    }
    auto background = savings->getChildByName("background");
    auto field = savings->getDescendantAs<TextField>("percentage");
    if (!field)
        Logger::customError(ErrorType::ERROR_EDITOR_ASSETS,
                            "_content.savingAnimation.saving.percentage is null in PowerupPackSaleInterstitial");
    else if (!background)
        Logger::customError(ErrorType::ERROR_EDITOR_ASSETS,
                            "_content.savingAnimation.saving.background is null in PowerupPackSaleInterstitial");
    // The parts are handled separately, so a badge without a background still gets its percentage.
    // The background keeps its own colour when no sale controller is installed.
    if (background)
        if (IPackSaleController* sale = IPackSaleController::installed()) background->setColorTransform(sale->getSaleColor());
    if (field) FontManager::setFormatedText(field, UIUtils::formatPercent(percentage()));
    PackSaleUtil::writeCentredOffWord(*savings, BADGE_TEXT_RADIUS);
}

}  // namespace qx
