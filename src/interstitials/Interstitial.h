#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "core/value/Value.h"
#include "platform/Object.h"

namespace qx {

class Interstitial;
using InterstitialPtr = std::shared_ptr<Interstitial>;

// One candidate of the between-games slot: its id (also its tracking name and history key),
// the condition under which it may show, the registered class name of its screen, and the
// rotation values the server assigns. The table's records live as long as the app; the
// rotation writes into them and the screens get the same objects.
class Interstitial : public Object {
public:
    // Whether the interstitial may show now, given the display history and the record's params.
    using Condition = std::function<bool(const Value& history, const Value& params)>;

    static constexpr const char* AD_ID = "ad";
    static constexpr const char* VIP_ID = "vip";

    explicit Interstitial(std::string id, Condition condition = {}, std::string displayClass = {})
        : id(std::move(id)), conditionFunction(std::move(condition)), displayClass(std::move(displayClass)) {}

    // True without a condition, else the condition's answer for (history, params).
    bool isConditionTrue(const Value& history = {}) const;
    // "ad" or the web build's video ad.
    bool isPaidAd() const;

    // The record a value carries: a reference to one, or an object with a text "id" (and
    // optionally "displayClass" and "params"), made on the spot; null for anything else.
    static InterstitialPtr from(const Value& value);

    std::string id;
    Condition conditionFunction;
    std::string displayClass;
    std::int32_t lastDisplay = -1;
    std::int32_t period = -1;
    std::int32_t priority = 0;
    Value params = Value::object();

private:
    static constexpr const char* CANVAS_VIDEO_AD_ID = "canvasVideoAd";
};

}  // namespace qx
