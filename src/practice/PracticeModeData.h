#pragma once

#include <cstdint>
#include <string>

#include "core/value/Value.h"

namespace qx {

// The static data of practice games: the price, the practice bot's identity (the bot table's
// practice bot), its challenge data and the configuration of its answers.
class PracticeModeData {
public:
    // The price of one practice game in coins.
    static constexpr std::int32_t practiceModePrice = 1;
    static constexpr const char* PRACTICE_BOT_NAME = "Cadence R.";

    // Writes the bot's user id, name and first social-network id into the challenge data.
    PracticeModeData();

    // The bot's challenge data, from which its challenge status is built.
    const Value& pvpData() const { return _pvpData; }
    // The bot's identity: "quavixId", "fuid" (two ids) and "name".
    const Value& identity() const { return _identity; }
    const std::string& userId() const;
    const std::string& facebookId() const;
    const std::string& practiceBotName() const;
    // "firstAnswerCorrectProbablity", "firstAnswerTime", "timeRangeValue", "minBeforeRange",
    // "maxBeforeRange".
    const Value& quizAIConfig() const { return _quizAIConfig; }

private:
    Value _identity;
    Value _pvpData;
    Value _quizAIConfig;
};

}  // namespace qx
