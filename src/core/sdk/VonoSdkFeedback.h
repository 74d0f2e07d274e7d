#pragma once

#include <string>

namespace qx {

// The results of checking a username (and a few more feedback states of input fields).
class VonoSdkFeedback {
public:
    VonoSdkFeedback() = delete;

    // Nothing to judge: the input is empty.
    static inline const std::string NO_FEEDBACK{"noFeedback"};
    // A check is running.
    static inline const std::string LOADING{"loading"};
    // The username is valid.
    static inline const std::string SUCCESS{"success"};
    // The check failed on the server.
    static inline const std::string SERVER_ERROR{"serverError"};
    // A character other than a lower-case letter, a digit, "_" or ".".
    static inline const std::string USERNAME_DEFAULT_FORMAT_ERROR{"usernameDefaultFormatError"};
    // Starts with the reserved prefix "vono_".
    static inline const std::string USERNAME_VONO__RESERVED_ERROR{"usernameVono_ReservedError"};
    // The first character is not a lower-case letter.
    static inline const std::string USERNAME_FIRST_CHARACTER_ERROR{"usernameFirstCharacterError"};
    // Fewer than 2 characters.
    static inline const std::string USERNAME_TOO_SHORT_ERROR{"usernameTooShort"};
    // More than 25 characters.
    static inline const std::string USERNAME_TOO_LONG_ERROR{"usernameTooLong"};
    // The username was already changed once.
    static inline const std::string USERNAME_ALREADY_CHANGED_ERROR{"usernameAlreadyChangedError"};
    // A username the app keeps back.
    static inline const std::string ALREADY_TAKEN{"ALREADY_TAKEN"};
};

}  // namespace qx
