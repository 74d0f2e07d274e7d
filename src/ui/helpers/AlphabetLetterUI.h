#pragma once

#include <string>

namespace qx {

// A section header among a friends list's friends: the row given one shows its letter look.
class AlphabetLetterUI {
public:
    explicit AlphabetLetterUI(std::string letter) : letter(std::move(letter)) {}

    std::string letter;
};

}  // namespace qx
