#pragma once

#include <cstdint>
#include <memory>

namespace qx {

class CounterUIManager;
class TextField;
class TextFieldProperties;

// The signed-in player's ticket balance in every field that shows it; from its first use it
// starts from the signed-in player's balance and follows the player's ticket changes
// (User::ticketsChanged). Registered fields are always fitted.
class TicketsUIManager {
public:
    TicketsUIManager() = delete;

    // The balance shown now (0 until first set; -1 shows "--").
    static std::int32_t ticketAmount();
    // Stores a different value and rewrites every field; an equal value changes nothing.
    static void setTicketAmount(std::int32_t value);
    // Registers the field (again: its earlier registration is dropped first) and rewrites every
    // field; a missing field is reported as a client error and ignored.
    static void addTextfieldInstance(const std::shared_ptr<TextField>& textfield);
    // Writes the balance into one snapshot without registering its field.
    static void updateTextField(TextFieldProperties& textfield);
    // Drops every registration of the field and restores its layout; others are untouched.
    static void removeTextfieldInstance(const std::shared_ptr<TextField>& textfield);
    // The number of registered fields.
    static int getCount();
    // Starts following the player's ticket changes (also done at first use).
    static void listenToUser();

    // Back to program start (tests).
    static void resetInstance();

private:
    static CounterUIManager& counter();
};

}  // namespace qx
