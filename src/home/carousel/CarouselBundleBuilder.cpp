#include "home/carousel/CarouselBundleBuilder.h"

#include <cmath>

#include "core/util/TimeUtil.h"
#include "platform/display/DisplayEventType.h"
#include "platform/display/TextField.h"
#include "server/IInterstitialController.h"
#include "ui/FontManager.h"
#include "ui/ITranslationManager.h"
#include "ui/UIUtils.h"

namespace qx {

CarouselBundleBuilder::CarouselBundleBuilder(std::string titleKey, Value bundle, const MovieClipPtr& clip)
    : _titleKey(std::move(titleKey)), _bundle(std::move(bundle)), _clip(clip) {
    if (!clip) return;
    clip->addEventListener(DisplayEventType::ADDED_TO_STAGE, [this](Event&) { setupPack(); }, _life);
    clip->addEventListener(DisplayEventType::REMOVED_FROM_STAGE, [this](Event&) { _timer.cancel(); }, _life);
}

bool CarouselBundleBuilder::hasBundle() const { return _bundle.isObject() && _bundle.has("offerExpiration"); }

void CarouselBundleBuilder::setupPack() {
    MovieClipPtr clip = _clip.lock();
    if (!clip) return;
    ITranslationManager* translations = UIUtils::translationManager();
    for (const auto& [name, key] : {std::pair<const char*, std::string>{"title", _titleKey}, {"text", "GLOBAL_PACK_SEE_OFFER"}})
        if (auto field = std::dynamic_pointer_cast<TextField>(clip->getDescendant(name))) {
            if (translations)
                translations->setText(field, key);
            else
                FontManager::setFormatedText(field, key);
        }
    _timer.cancel();
    // Without a bundle there is nothing to count down to.
    if (hasBundle()) _timer = Loop::current().setInterval(REFRESH_RATE, [this] { tick(); });
    tick();
}

void CarouselBundleBuilder::tick() {
    MovieClipPtr clip = _clip.lock();
    if (!clip) return;
    double left = hasBundle() ? std::floor(_bundle.get("offerExpiration").toNumber(0) - TimeUtil::serverTime()) : 0;
    if (left <= 0) {
        left = 0;
        _timer.cancel();
    }
    if (auto time = std::dynamic_pointer_cast<TextField>(clip->getDescendant("time")))
        FontManager::setFormatedText(time, UIUtils::getHoursMinutesAndSecondsString(static_cast<int>(left)));
}

void CarouselBundleBuilder::handleClick() {
    if (!hasBundle()) return;
    const std::string globalId = _bundle.get("globalId").toText();
    if (IInterstitialController* interstitials = IInterstitialController::installed())
        interstitials->showStandaloneGlobalPackInterstitial(globalId);
}

}  // namespace qx
