/*
 * Defines the event names by which the result screen can be left and the connections that listen
 * for them, one for each name plus one for the request event.
 */
#pragma once

#include <array>

#include "platform/Connection.h"
#include "quiz/QuizStateBase.h"

namespace qx {

// The result screen and its ways out; the machine stays here until its owner destroys it.
class QuizStateShowResults final : public QuizStateBase {
public:
    // These strings are both the event types listened for on the screen and the values passed on
    // to the machine, so changing one affects both ends.
    static constexpr const char* RETURN_TO_HOME_SCREEN = "return_to_home_screen";
    static constexpr const char* GO_TO_NEXT_CHALLENGE = "go_to_next_challenge";
    static constexpr const char* CONTINUE_PVP = "continue_pvp";
    static constexpr const char* TRY_AGAIN = "try_again";
    static constexpr const char* CREATE_GAME = "create_game";
    static constexpr const char* GO_TO_PARTY_LIST = "go_to_party_list";
    // The index here is also the index into _leaveListeners, so the two sizes must stay equal.
    static constexpr std::array<const char*, 6> LEAVE_TYPES = {RETURN_TO_HOME_SCREEN, GO_TO_NEXT_CHALLENGE,
                                                               CONTINUE_PVP,          TRY_AGAIN,
                                                               CREATE_GAME,           GO_TO_PARTY_LIST};

    using QuizStateBase::QuizStateBase;
    void onEnter(const Value& data) override;
    void onExit(const Value& data) override;

private:
    void stopListening();

    std::array<Connection, 6> _leaveListeners;
    Connection _facebookListener;
};

}  // namespace qx
