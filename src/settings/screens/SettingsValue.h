#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace qx {

class TextField;

// One on/off setting of a settings list: its state, its name (also the tracking action), the
// translation keys of its row and a free mark for the screen that owns it.
class SettingsValue {
public:
    // Restyles a row's description once its text is set: the field and the description key.
    using TextProcessing = std::function<void(const std::shared_ptr<TextField>&, const std::string&)>;

    SettingsValue(std::string name, bool value, std::string titleKey,
                  std::optional<std::string> descriptionKey = std::nullopt, int state = 0)
        : _value(value),
          _name(std::move(name)),
          _titleKey(std::move(titleKey)),
          _descriptionKey(std::move(descriptionKey)),
          _state(state) {}

    bool getValue() const { return _value; }
    void setValue(bool value) { _value = value; }
    void toggleValue() { _value = !_value; }
    const std::string& getName() const { return _name; }
    const std::string& getTitleKey() const { return _titleKey; }
    // None: the row has no description.
    const std::optional<std::string>& getDescriptionKey() const { return _descriptionKey; }
    int getState() const { return _state; }
    void setState(int state) { _state = state; }

    // Called after the row's description text is set; none by default.
    TextProcessing customTextProcessing;

private:
    bool _value;
    std::string _name;
    std::string _titleKey;
    std::optional<std::string> _descriptionKey;
    int _state;
};

using SettingsValuePtr = std::shared_ptr<SettingsValue>;

}  // namespace qx
