/*
 * Builds the practice bot's identity, challenge data and answer configuration once, in the
 * constructor. The bot's ids come from BotService, so identity and challenge data name the same
 * opponent.
 */
#include "practice/PracticeModeData.h"

#include "pvp/BotService.h"

namespace qx {

namespace {

// The static empty string lets a reference be returned even when the bot has no ids.
const std::string& firstFacebookId() {
    static const std::string none;
    const auto& ids = BotService::practiceBotFacebookIds();
    return ids.empty() ? none : ids.front();
}

}  // namespace

PracticeModeData::PracticeModeData() {
    Value fuid = Value::list();
    // The identity carries the whole id list, while the challenge data below takes only the first
    // id.
    for (const std::string& id : BotService::practiceBotFacebookIds()) fuid.push(id);
    _identity = Value::object({{"quavixId", BotService::practiceBotId()}, {"fuid", fuid}, {"name", PRACTICE_BOT_NAME}});
    const Value unlock = Value::object({{"remaining", 3}, {"required", 3}});
    _pvpData = Value::object({{"pvpId", "practice"},
                              {"trackingId", "practice"},
                              {"meetInfoType", "practice"},
                              {"opponentVipEndDate", Value()},
                              {"nudgeWithFb", false},
                              {"chatStatus", Value::object({{"state", "ServiceUnavailable"},
                                                            {"limits", Value::object({{"UnlockWithChallenges", unlock}})}})}});
    _pvpData.set("opponentId", BotService::practiceBotId());
    _pvpData.set("opponentName", PRACTICE_BOT_NAME);
    _pvpData.set("opponentFuid", firstFacebookId());
    // These values reach PracticeBotAI::init, where the spread of 500 replaces its fallback of 0;
    // the other four equal the fallbacks there.
    _quizAIConfig = Value::object({{"firstAnswerCorrectProbablity", 0.8},
                                   {"firstAnswerTime", 3000},
                                   {"timeRangeValue", 500},
                                   {"minBeforeRange", 1000},
                                   {"maxBeforeRange", 9000}});
}

const std::string& PracticeModeData::userId() const { return BotService::practiceBotId(); }
const std::string& PracticeModeData::facebookId() const { return firstFacebookId(); }
const std::string& PracticeModeData::practiceBotName() const {
    // Built once from the constant, so the returned reference stays valid after the call.
    static const std::string name = PRACTICE_BOT_NAME;
    return name;
}

}  // namespace qx
