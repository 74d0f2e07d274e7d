#pragma once

#include <string>

#include "platform/Signal.h"
#include "ui/ISettingsController.h"

namespace qx::test {

// A language signal that tests dispatch by hand, and the opponent-answer setting.
class FakeSettingsController : public ISettingsController {
public:
    Signal<std::string>& updatedLanguage() override { return language; }
    std::string getLanguage() override { return languageSetting; }
    bool getShouldShowOpponentAnswer() override { return showOpponentAnswer; }
    bool showOpponentAnswer = true;
    Signal<std::string> language;
    std::string languageSetting = "en";
};

}  // namespace qx::test
