#pragma once

#include <cstdint>
#include <memory>

namespace qx {

class CounterUIManager;
class TextField;
class TextFieldProperties;

// The signed-in player's coin balance in every field that shows it; it follows the player's
// coin changes (User::cashChanged) from its first use.
class CashAmountUIManager {
public:
    CashAmountUIManager() = delete;

    static std::int32_t cashAmount();
    static void setCashAmount(std::int32_t value);
    static void addInstance(const std::shared_ptr<TextField>& textfield, bool autosize = true);
    static void removeInstance(const std::shared_ptr<TextField>& textfield, bool resetTextFieldProperties = true);
    static void updateTextField(TextFieldProperties& textfield);
    static int getCount();
    // Starts following the player's coin changes (also done at first use).
    static void listenToUser();

    // Back to program start (tests).
    static void resetInstance();

private:
    static CounterUIManager& counter();
};

}  // namespace qx
