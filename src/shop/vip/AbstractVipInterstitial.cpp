/*
 * Provides the steps that VIP promotion layouts share: writing texts into the clip's named fields,
 * reporting promotion actions and leaving for the VIP shop. The text steps do nothing while
 * _content is null, so a subclass has to set its clip before calling them. Trackers, managers and
 * controllers are looked up at each use, and a step whose service is absent is skipped.
 */
#include "shop/vip/AbstractVipInterstitial.h"

#include "platform/display/TextField.h"
#include "server/IQuizController.h"
#include "server/IShopController.h"
#include "shop/vip/VipPurchaseUtil.h"
#include "tracking/PromoTypeTracking.h"
#include "tracking/TrackerController.h"
#include "ui/IScreenManager.h"
#include "ui/ITranslationManager.h"
#include "ui/UIUtils.h"
#include "ui/navigation/ScreenManager.h"

namespace qx {

namespace {

constexpr const char* HOME_SCREEN = "PvpListScreen";
constexpr int FIT_COUNT = 300;

}  // namespace

AbstractVipInterstitial::AbstractVipInterstitial(InterstitialPtr interstitial) : _interstitial(std::move(interstitial)) {}

// Ending the lifetime in the body cuts the listeners tied to it while the clip and the texts still
// exist.
AbstractVipInterstitial::~AbstractVipInterstitial() { _life.end(); }

void AbstractVipInterstitial::trackAction(const std::optional<std::string>& promoRef, const std::string& promoAction) {
    // A missing promoRef is sent as an empty string.
    if (TrackerController* tracker = TrackerController::instance())
        tracker->promoAction(PromoTypeTracking::INTERSTITIAL, trackingId(), promoAction, promoRef.value_or(""));
}

void AbstractVipInterstitial::setTitle(const std::string& key) {
    if (!_content) return;
    if (ITranslationManager* t = UIUtils::translationManager())
        t->setText(_content->getDescendantAs<TextField>("title.textfield"), key, Value::object({{"count", FIT_COUNT}}),
                   true, true);
}

void AbstractVipInterstitial::showFeatures() {
    if (!_content) return;
    ITranslationManager* t = UIUtils::translationManager();
    // A perk's position picks its field, so the third perk goes to feature2; the clip's fields
    // must be numbered from 0 in the same order as the perks.
    for (std::size_t i = 0; i < _features.size(); ++i)
        if (t)
            t->setText(_content->getDescendantAs<TextField>("feature" + std::to_string(i)), _features[i].key,
                       Value::object({{"count", FIT_COUNT}}), true, false);
}

void AbstractVipInterstitial::showPurchaseTexts() {
    if (!_content) return;
    VipPurchaseUtil::displayPurchaseButton(_content->getDescendantAs<TextField>("button.text"),
                                           _content->getDescendantAs<TextField>("afterTrialText"),
                                           _content->getDescendantAs<TextField>("limitedText"));
}

void AbstractVipInterstitial::abandonQuizAndGoToVipShop() {
    // The quiz is cancelled and the history cut back before the shop opens, so the shop does not
    // open over a running quiz. The history is cut only if the installed manager is a
    // ScreenManager; with another kind the shop still opens.
    if (IQuizController* quiz = IQuizController::installed()) quiz->cancelQuiz();
    if (auto* screens = dynamic_cast<ScreenManager*>(IScreenManager::installed())) screens->clearPreviousScreensUntil(HOME_SCREEN);
    if (IShopController* shop = IShopController::installed()) shop->openVipShop(trackingId());
}

}  // namespace qx
