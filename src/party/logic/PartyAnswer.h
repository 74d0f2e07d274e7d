#pragma once

#include <string>
#include <vector>

#include "core/value/Value.h"

namespace qx {

// One answer of one player to one question: right or not, the time in milliseconds, the score
// and the in-game power-ups used on it. Stored and sent as {isRight, time, score, powerups}.
class PartyAnswer {
public:
    PartyAnswer(bool right = false, double t = 0, int sc = 0, std::vector<std::string> pups = {})
        : _isRight(right), _time(t), _score(sc), _powerups(std::move(pups)) {}

    // From the stored form.
    static PartyAnswer fromObject(const Value& data);
    // From a list of stored forms, in order.
    static std::vector<PartyAnswer> fromArray(const Value& dataArray);

    bool isRight() const { return _isRight; }
    double time() const { return _time; }
    int score() const { return _score; }
    const std::vector<std::string>& powerups() const { return _powerups; }
    // Whether the power-up was used on the question.
    bool usedPowerup(const std::string& powerupId) const;

    // The stored and sent form.
    Value toObject() const;

private:
    bool _isRight;
    double _time;
    int _score;
    std::vector<std::string> _powerups;
};

}  // namespace qx
