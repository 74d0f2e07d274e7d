/*
 * Builds the clip that advertises a party pack and keeps its countdown current. The offer's
 * globalId decides both the clip and which text fields get filled, so clipNameFor,
 * isPercentageLayout and the constructor's branches have to agree on the ids. After that a timer
 * calls updateTime once per TICK_MS until the time is up, and taps are passed on as CLICK events.
 */
#include "party/badges/PartyPackBanner.h"

#include <cmath>

#include "core/util/TimeUtil.h"
#include "core/value/ClassName.h"
#include "platform/clips/ClipLibrary.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/TextField.h"
#include "ui/FontManager.h"
#include "ui/ITranslationManager.h"
#include "ui/UIUtils.h"

QX_REGISTER_CLASS_WITH_ARGUMENTS(PartyPackBanner, "party", [](const std::vector<qx::Value>& arguments) {
    return std::make_shared<qx::PartyPackBanner>(arguments.empty() ? nullptr : arguments[0].as<qx::PartyPackOffer>());
});
QX_REGISTER_INTERFACE(PartyPackBanner, IPartyPackBanner);

namespace qx {

namespace {

// These ids have layouts with a percentage and an "off" label; the other layouts have a single
// promotional line instead.
bool isPercentageLayout(const std::string& globalId) {
    return globalId == "party.pack.starter" || globalId == "party.pack.pro" || globalId == "party.pack.deal";
}

// A child that the layout lacks is skipped. Without a translation manager the values and the
// resize flag have no effect.
void setText(const MovieClipPtr& clip, const char* child, const std::string& key, const Value& values = {},
             bool resize = true) {
    auto field = clip ? clip->getDescendantAs<TextField>(child) : nullptr;
    if (!field) return;
    if (ITranslationManager* translations = UIUtils::translationManager())
        translations->setText(field, key, values, resize);
    else
        FontManager::setFormatedText(field, UIUtils::translate(key));
}

}  // namespace

// An unknown or empty id gets the sixth layout, which is also what a banner without an offer
// shows.
std::string PartyPackBanner::clipNameFor(const std::string& globalId) {
    if (globalId == "party.pack.starter") return "PartyPackBanner1Starter";
    if (globalId == "party.pack.pro") return "PartyPackBanner2Pro";
    if (globalId == "party.pack.deal") return "PartyPackBanner3Deal";
    if (globalId == "party.pack.winner") return "PartyPackBanner4Winner";
    if (globalId == "party.pack.addict") return "PartyPackBanner5Addict";
    return "PartyPackBanner6Megadeal";
}

PartyPackBanner::PartyPackBanner(PartyPackOfferPtr offer) : _offer(std::move(offer)) {
    const std::string globalId = _offer ? _offer->globalId : std::string();
    _clip = ClipLibrary::instance().create(clipNameFor(globalId));
    if (_clip) {
        _clip->gotoAndStop(1);
        if (isPercentageLayout(globalId)) {
            setText(_clip, "percentage", "PERCENT", Value::object({{"num", _offer ? _offer->getPercentageSaved() : 0}}));
            setText(_clip, "off", "OFF_DISCOUNT");
        } else if (globalId == "party.pack.winner" || globalId == "party.pack.addict") {
            setText(_clip, "text", "PARTY_PACK_HOT_OFFER", {}, false);
        } else {
            setText(_clip, "text", "PARTY_PACK_BEST_DEAL", {}, false);
        }
        setText(_clip, "textfield", "BUY_NOW");
        setText(_clip, "ends", "PARTY_PACK_ENDS_IN");
        _tap = _clip->addEventListener(MouseEvent::CLICK, [this](Event&) { dispatchEvent(CLICK); });
    }
    // The timer is set before the first update, so that an offer that is already over can cancel
    // it there.
    _timer = Loop::current().setInterval(TICK_MS, [this] { updateTime(); });
    updateTime();
}

PartyPackBanner::~PartyPackBanner() { dispose(); }

// Also runs from the destructor, possibly after an explicit call, so each step has to bear being
// repeated.
void PartyPackBanner::dispose() {
    _timer.cancel();
    _tap.disconnect();
    if (_clip) UIUtils::removeFromParent(_clip);
}

void PartyPackBanner::updateTime() {
    const double left = _offer ? std::trunc(_offer->offerExpiration - TimeUtil::serverTime()) : 0;
    // Fractions are dropped and a past end counts as 0: 90.7 left shows 90, and -3 shows 0. The
    // finite check comes before the cast, because converting NaN or infinity to int is undefined.
    const int seconds = std::isfinite(left) && left > 0 ? static_cast<int>(left) : 0;
    if (auto time = _clip ? _clip->getDescendantAs<TextField>("time") : nullptr) {
        time->setAutoSize(TextAutoSize::Left);
        time->setText(UIUtils::getHoursMinutesAndSecondsString(seconds));
    }
    if (seconds > 0 || _completed) return;
    // Flag and timer are settled before the event goes out, so a listener already sees running()
    // as false and a nested call cannot dispatch again.
    _completed = true;
    _timer.cancel();
    dispatchEvent(COMPLETE);
}

}  // namespace qx
