#pragma once

#include <string>

#include "platform/Signal.h"

namespace qx {

// The settings as the toolkit uses them; the settings controller implements it and installs
// itself with UIUtils::setSettingsController.
class ISettingsController {
public:
    virtual ~ISettingsController() = default;
    // Dispatched with the new language each time the player's language setting is written.
    virtual Signal<std::string>& updatedLanguage() = 0;
    // The language setting: the code the player chose, else the device's language.
    virtual std::string getLanguage() = 0;
    // The player's setting opponentAnswerShown (on by default): the opponent's pick is
    // revealed during a question.
    virtual bool getShouldShowOpponentAnswer() { return true; }
};

}  // namespace qx
