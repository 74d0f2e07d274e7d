#pragma once

#include "practice/PracticeModeStateBase.h"
#include "platform/Lifetime.h"

namespace qx {

// Lets the game go on when the player's coins cover the price; else offers coins in the coin shop popup and goes on only when a purchase made them enough.
class PracticeModeStateCheckPrice : public PracticeModeStateBase {
public:
    using PracticeModeStateBase::PracticeModeStateBase;

    void onEnter(const Value& data) override;
    void onExit(const Value& data) override;

private:
    Lifetime _popup;
};

}  // namespace qx
