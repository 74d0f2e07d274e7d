#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/value/Value.h"
#include "party/logic/MyQuizAnswers.h"

namespace qx {

class CachedQuizData;
using CachedQuizDataPtr = std::shared_ptr<CachedQuizData>;

// A started round kept on the device: its party, the boosts bought, the quiz object (with its id
// and boosts), when it started (whole server seconds) and the answers given so far.
class CachedQuizData {
public:
    CachedQuizData(std::string pid, std::vector<std::string> mods, Value data, std::int64_t ts = 0)
        : partyId(std::move(pid)), quizMods(std::move(mods)), quizData(std::move(data)), timestamp(ts) {}

    // The stored form: {partyId, quizMods, quizData, timestamp} and `performance` when there is one.
    Value toObject() const;
    // A record from the stored form; null for a missing object.
    static CachedQuizDataPtr fromObject(const Value& obj);

    std::string partyId;
    std::vector<std::string> quizMods;
    Value quizData;
    std::int64_t timestamp;
    // The answers so far; null before the first.
    MyQuizAnswersPtr performance;
};

}  // namespace qx
