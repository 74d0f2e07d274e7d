#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/value/Value.h"
#include "party/logic/PartyPlayerQuizAnswers.h"

namespace qx {

class MyQuizAnswers;
using MyQuizAnswersPtr = std::shared_ptr<MyQuizAnswers>;

// The signed-in player's answers of the round being played, named "ME" with the own picture.
// Stored as {answers, mods}.
class MyQuizAnswers : public PartyPlayerQuizAnswers {
public:
    explicit MyQuizAnswers(std::vector<std::string> mods, std::vector<PartyAnswer> answers = {});

    // Appends the answer when indx is the next question's; any other index is refused with an
    // error logged.
    void setAnswer(int indx, PartyAnswer answ);
    // Replaces every answer (a resumed round).
    void setAnswers(std::vector<PartyAnswer> answers) { _answers = std::move(answers); }

    // The stored form.
    Value toObject() const;
    // A record from the stored form.
    static MyQuizAnswersPtr fromObject(const Value& data);
};

}  // namespace qx
