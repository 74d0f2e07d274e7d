#pragma once

#include <string>
#include <string_view>

namespace qx {

// What happened to a rewarded video, sent as the promoInteraction of rewarded-video promotion
// actions. The constants are the only instances.
class RewardedVideoActionType {
public:
    static const RewardedVideoActionType DISPLAYED;
    static const RewardedVideoActionType LOAD_FAILED;
    static const RewardedVideoActionType LOAD_TIMEOUT;
    // Nothing sends it.
    static const RewardedVideoActionType DECLINED;
    static const RewardedVideoActionType COMPLETED;
    static const RewardedVideoActionType ERRORED;

    // The text sent as promoInteraction.
    std::string toString() const { return std::string(_text); }

    friend bool operator==(const RewardedVideoActionType& a, const RewardedVideoActionType& b) { return a._text == b._text; }

private:
    constexpr explicit RewardedVideoActionType(std::string_view text) : _text(text) {}

    std::string_view _text;
};

}  // namespace qx
