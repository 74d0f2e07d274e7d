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
    // The art's percentage saved, in the language's form ("80%", "%80", "80 %").
    if (auto percentage = std::dynamic_pointer_cast<TextField>(clip->getDescendant("percentage"))) {
        int saved = 0;
        bool digits = false;
        for (const char c : percentage->text())
            if (c >= '0' && c <= '9' && saved < 1000) {
                saved = saved * 10 + (c - '0');
                digits = true;
            }
        if (digits) {
            FontManager::setFormatedText(percentage, UIUtils::formatPercent(saved));
            UIUtils::autosize(percentage);  // "80 %" shrunk into the disc
        }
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
    auto time = std::dynamic_pointer_cast<TextField>(clip->getDescendant("time"));
    if (!time) return;
    FontManager::setFormatedText(time, UIUtils::getHoursMinutesAndSecondsString(static_cast<int>(left)));
    // The clock and the time, as one line, centred under the call to see the offer.
    const auto text = std::dynamic_pointer_cast<TextField>(clip->getDescendant("text"));
    const DisplayObjectPtr icon = clip->getDescendant("timerIcon");
    if (!text || !icon) return;
    const Rectangle drawn = icon->getBounds(clip.get());
    const double right = time->x() + TextEngine::GUTTER + time->textWidth();
    const double shift = text->x() + text->width() / 2 - (drawn.x + right) / 2;
    icon->setX(icon->x() + shift);
    time->setX(time->x() + shift);
}

void CarouselBundleBuilder::handleClick() {
    if (!hasBundle()) return;
    const std::string globalId = _bundle.get("globalId").toText();
    if (IInterstitialController* interstitials = IInterstitialController::installed())
        interstitials->showStandaloneGlobalPackInterstitial(globalId);
}

}  // namespace qx
