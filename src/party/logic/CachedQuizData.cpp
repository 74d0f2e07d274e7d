/*
 * Converts a started round to a plain value for storage and back, using the same keys both ways.
 */
#include "party/logic/CachedQuizData.h"

namespace qx {

Value CachedQuizData::toObject() const {
    Value::List mods(quizMods.begin(), quizMods.end());
    Value out = Value::object({{"partyId", partyId},
                               {"quizMods", Value::list(std::move(mods))},
                               {"quizData", quizData},
                               {"timestamp", timestamp}});
    // Without answers the key is left out, and reading then leaves performance null.
    if (performance) out.set("performance", performance->toObject());
    return out;
}

CachedQuizDataPtr CachedQuizData::fromObject(const Value& obj) {
    if (!obj.isObject()) return nullptr;
    std::vector<std::string> mods;
    // A missing or non-list quizMods gives no boosts rather than a failed read; the other fields
    // are still restored.
    if (const Value::List* items = obj.get("quizMods").asList())
        for (const Value& item : *items) mods.push_back(item.toText());
    auto cached = std::make_shared<CachedQuizData>(obj.get("partyId").toText(), std::move(mods), obj.get("quizData"),
                                                   obj.get("timestamp").toInt());
    if (const Value& performance = obj.get("performance"); performance.isObject())
        cached->performance = MyQuizAnswers::fromObject(performance);
    return cached;
}

}  // namespace qx
