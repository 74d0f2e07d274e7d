#pragma once

#include <memory>
#include <string>

namespace qx {

class DailyBonusItemReward;
using DailyBonusItemRewardPtr = std::shared_ptr<DailyBonusItemReward>;

// A plain daily-bonus reward: a type name (empty when none is known), an amount and whether the
// amount shown is a doubled one. The accessors are virtual so that a card's full reward can
// choose between its base, VIP and overriding values.
class DailyBonusItemReward {
public:
    DailyBonusItemReward() = default;
    DailyBonusItemReward(std::string type, int amount) : _type(std::move(type)), _amount(amount) {}
    virtual ~DailyBonusItemReward() = default;

    virtual std::string type() const { return _type; }
    virtual void setType(const std::string& type) { _type = type; }
    virtual int amount() const { return _amount; }
    virtual void setAmount(int amount) { _amount = amount; }
    virtual bool isDouble() const { return _double; }
    virtual void setDouble(bool value) { _double = value; }

private:
    std::string _type;
    int _amount = 0;
    bool _double = false;
};

}  // namespace qx
