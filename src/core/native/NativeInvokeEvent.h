#pragma once

#include <string>
#include <vector>

#include "platform/Event.h"

namespace qx {

// An invocation of the application: the launch or a re-entry, with why it happened and its
// arguments (a deep link or a notification payload).
class NativeInvokeEvent final : public Event {
public:
    // The event type.
    static constexpr const char* INVOKE = "invoke";
    // The reason of an ordinary launch or re-entry.
    static constexpr const char* STANDARD = "standard";

    NativeInvokeEvent(std::string reason, std::vector<std::string> arguments)
        : Event(INVOKE), _reason(std::move(reason)), _arguments(std::move(arguments)) {}

    // Why the app was invoked: "standard", or the platform's reason (a notification, a link).
    const std::string& reason() const { return _reason; }
    // The invocation's arguments.
    const std::vector<std::string>& arguments() const { return _arguments; }

private:
    std::string _reason;
    std::vector<std::string> _arguments;
};

}  // namespace qx
