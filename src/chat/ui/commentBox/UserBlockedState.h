#pragma once

#include "chat/ui/commentBox/CommentBoxState.h"

namespace qx {

// The comment box of a player whose chat is blocked: the disabled bar saying so, with a why
// button; a tap on the bar explains.
class UserBlockedState : public CommentBoxState {
public:
    using CommentBoxState::CommentBoxState;

    void enter(CommentBoxState* previous, const CommentBoxStateArgs& args) override;
    void exit(CommentBoxState* next) override;
};

}  // namespace qx
