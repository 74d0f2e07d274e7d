#pragma once

#include <optional>
#include <string>

#include "ftue/FTUEScreenKey.h"
#include "ui/navigation/IFTUEScreenDefinitions.h"

namespace qx {

// The onboarding screens by key: a fixed table from key to the registered class name of its
// screen. The one table is installed for the screen manager from program start.
class FTUEScreenDefinitions final : public IFTUEScreenDefinitions {
public:
    FTUEScreenDefinitions();
    ~FTUEScreenDefinitions() override;
    FTUEScreenDefinitions(const FTUEScreenDefinitions&) = delete;
    FTUEScreenDefinitions& operator=(const FTUEScreenDefinitions&) = delete;

    // The table in use (installed while it lives).
    static FTUEScreenDefinitions& instance();

    // The class name for the key's text form; none (logged) when the key has no screen.
    std::optional<std::string> getScreenClassByKey(const std::string& key) override;
    std::optional<std::string> getScreenClassByKey(const FTUEScreenKey& key) { return getScreenClassByKey(key.toString()); }
};

}  // namespace qx
