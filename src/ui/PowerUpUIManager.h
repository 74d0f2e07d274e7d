#pragma once

#include <cstdint>
#include <functional>
#include <memory>

namespace qx {

class CounterUIManager;
class TextField;
class TextFieldProperties;

// The player's power-up count in every field and every count display (a function of the count)
// registered with it; it follows the player's power-up changes (User::powerupsChanged) from its
// first use.
class PowerUpUIManager {
public:
    // A count display; registered and removed by the same shared function object.
    using SetCount = std::shared_ptr<std::function<void(std::int32_t)>>;

    PowerUpUIManager() = delete;

    static std::int32_t powerupAmount();
    // Sets the count (rewriting the fields when it changed), then always calls every display
    // with it and rewrites every field once more.
    static void setPowerupAmount(std::int32_t value);
    // Appends a display unless registered already (a warning), then calls every display and
    // rewrites every field.
    static void addSetCountInstance(const SetCount& setCount);
    static void removeSetCountInstance(const SetCount& setCount);
    static void addTextfieldInstance(const std::shared_ptr<TextField>& textfield);
    static void removeTextfieldInstance(const std::shared_ptr<TextField>& textfield);
    static void updateTextField(TextFieldProperties& textfield);
    // Registered displays plus registered fields.
    static int getCount();
    // Starts following the player's power-up changes (also done at first use).
    static void listenToUser();

    // Back to program start (tests).
    static void resetInstance();

private:
    static void updateAll();
};

}  // namespace qx
