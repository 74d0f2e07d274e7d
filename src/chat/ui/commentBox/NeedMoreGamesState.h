#pragma once

#include "chat/ui/commentBox/CommentBoxState.h"

namespace qx {

// The comment box while chat unlocks only after more games: the disabled bar with the games
// still needed and the progress towards them.
class NeedMoreGamesState : public CommentBoxState {
public:
    static constexpr const char* HIGHLIGHT_OPEN = "<FONT COLOR=\"#4C626D\">";
    static constexpr const char* HIGHLIGHT_CLOSE = "</FONT>";

    using CommentBoxState::CommentBoxState;

    void enter(CommentBoxState* previous, const CommentBoxStateArgs& args) override;
    void exit(CommentBoxState* next) override;

    // The share of the games played, 0 to 1; 0 when none are required.
    static double progress(long long remaining, long long required);
};

}  // namespace qx
