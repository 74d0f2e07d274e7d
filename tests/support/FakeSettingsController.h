#pragma once

#include <string>

#include "platform/Signal.h"
#include "ui/ISettingsController.h"

namespace qx::test {

// A language signal that tests dispatch by hand.
class FakeSettingsController : public ISettingsController {
public:
    Signal<std::string>& updatedLanguage() override { return language; }
    std::string getLanguage() override { return languageSetting; }
    Signal<std::string> language;
    std::string languageSetting = "en";
};

}  // namespace qx::test
