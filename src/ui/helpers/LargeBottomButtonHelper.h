#pragma once

#include <memory>
#include <string>

namespace qx {

class MovieClip;

// The large bottom button of the result screens, in its e-mail, message or default look.
class LargeBottomButtonHelper {
public:
    static constexpr const char* BUTTON_STATE_EMAIL = "email";
    static constexpr const char* BUTTON_STATE_MESSAGE = "message";
    static constexpr const char* BUTTON_STATE_DEFAULT = "default";

    LargeBottomButtonHelper() = delete;

    // Stops the clip: "email" shows the frame "email", "message" the frame "text", any other
    // state keeps the frame shown; its children stop taking touches.
    static void setup(const std::shared_ptr<MovieClip>& button, const std::string& state = BUTTON_STATE_DEFAULT);
};

}  // namespace qx
