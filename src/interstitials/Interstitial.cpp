/*
 * Turns loosely typed values into interstitial records and answers what the rotation and the
 * controller ask of one.
 */
#include "interstitials/Interstitial.h"

namespace qx {

bool Interstitial::isConditionTrue(const Value& history) const {
    return !conditionFunction || conditionFunction(history, params);
}

bool Interstitial::isPaidAd() const { return id == AD_ID || id == CANVAS_VIDEO_AD_ID; }

InterstitialPtr Interstitial::from(const Value& value) {
    if (value.isRef()) return value.as<Interstitial>();
    if (!value.isObject() || !value.get("id").isText()) return nullptr;
    const Value& displayClass = value.get("displayClass");
    // A display class that is not text becomes an empty string, and params that are not an object
    // leave the record's own empty object.
    auto record = std::make_shared<Interstitial>(value.get("id").text(), Condition{},
                                                 displayClass.isText() ? displayClass.text() : std::string());
    if (value.get("params").isObject()) record->params = value.get("params");
    return record;
}

}  // namespace qx
