#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "ui/TextFieldProperties.h"

namespace qx {

class TextField;

// One whole number shown in every text field registered with it. Each write starts from the
// field's layout at registration, so a value that needed a smaller font does not keep it.
class CounterUIManager {
public:
    // The value shown as "--".
    static constexpr std::int32_t UNKNOWN_VALUE = -1;

    std::int32_t counterValue() const { return _counterValue; }
    // Stores a different value and rewrites every field; an equal value changes nothing.
    void setCounterValue(std::int32_t value);

    // Registers a field (again: its earlier registration is dropped first, with restoring) and
    // rewrites every field. A missing field is reported as a client error and ignored.
    void addInstance(const std::shared_ptr<TextField>& textfield, bool autosize = true);
    // Drops every registration of the field, restoring the fitted ones when asked.
    void removeInstance(const std::shared_ptr<TextField>& textfield, bool resetTextFieldProperties = true);
    // Writes the value into every registered field.
    void updateInstances();
    // Writes the value into one held snapshot, registered or not.
    void updateTextField(TextFieldProperties& element);
    // The number of registered fields.
    int getCount() const { return static_cast<int>(_instances.size()); }

private:
    std::string text() const;
    static void write(TextFieldProperties& element, const std::string& text);

    std::int32_t _counterValue = 0;
    std::vector<TextFieldProperties> _instances;
};

}  // namespace qx
