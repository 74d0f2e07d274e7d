#pragma once

#include <string>

#include "core/value/Either.h"

namespace qx {

// The error codes that the game server puts in the `error` entry of a failed reply, and a few
// the app uses itself as failure values. Each feature decides what to show for them.
class Errors {
public:
    Errors() = delete;

    // A failure without a code.
    static inline const std::string GENERIC_ERROR{"GENERIC_ERROR"};
    // The client version is no longer served. Changeable at run time.
    static inline std::string DEPRECATED_VERSION{"DeprecatedVersion"};
    static inline const std::string EMAIL_NOT_CONFIRMED_BY_USER{"EMAIL_NOT_CONFIRMED_BY_USER"};
    static inline const std::string USERNAME_ALREADY_TAKEN{"USERNAME_ALREADY_TAKEN"};
    // Any username error (groupUsernameErrors).
    static inline const std::string INVALID_USERNAME{"INVALID_USERNAME"};
    static inline const std::string UNKNOWN_USER{"UnknownUser"};
    static inline const std::string NOT_ENOUGHT_CASH{"NotEnoughtCash"};
    static inline const std::string GENRE_ALREADY_OWNED{"GenreAlreadyOwned"};
    static inline const std::string TOO_MANY_TYPES_TO_CREATE_QUIZ{"TooManyTypesToCreateQuiz"};
    static inline const std::string RANDOM_OPPONENT_FAILED{"RandomOpponentFailed"};
    static inline const std::string UNKNOWN_OPPONENT{"UnkownOpponent"};
    static inline const std::string UNKNOWN_PLAYERS{"UnkownPlayers"};
    static inline const std::string NOT_USER_TURNS{"NotUserTurn"};
    static inline const std::string PVP_DELETED{"PvpDeleted"};
    static inline const std::string MISSING_GENRE{"MissingGenre"};
    static inline const std::string TOO_MANY_OPPONENTS{"TooManyOpponents"};
    static inline const std::string OPPONENT_TOO_MANY_OPPONENTS{"OpponentTooManyOpponents"};
    static inline const std::string CORRUPTED_DATA{"corruptedData"};
    // The player is banned; the rest of the reply holds `permanent` or `until`.
    static inline const std::string USER_BANNED{"UserBanned"};
    static inline const std::string CANT_PLAY_YOURSELF{"CantPlayYourself"};
    static inline const std::string TOO_SOON_TO_REENGAGE{"TooSoonToReEngage"};

    // A failure whose text form is one of the six username feedback codes becomes a failure
    // INVALID_USERNAME; anything else is returned unchanged. A result mapper for futures.
    static Either groupUsernameErrors(const Either& result);

    // DEPRECATED_VERSION back to its built-in value (tests).
    static void resetInstance();
};

}  // namespace qx
