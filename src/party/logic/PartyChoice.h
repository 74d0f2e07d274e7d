#pragma once

#include <string>

namespace qx {

// One choice of a round's question: the text shown and whether it is the right one.
class PartyChoice {
public:
    PartyChoice(std::string label, bool isRight) : _label(std::move(label)), _isRight(isRight) {}

    const std::string& label() const { return _label; }
    bool isRight() const { return _isRight; }

private:
    std::string _label;
    bool _isRight;
};

}  // namespace qx
