#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/value/Value.h"
#include "platform/display/DisplayObject.h"
#include "platform/display/DisplayObjectContainer.h"

namespace qx {

// Builds the screens and popups that features register on ClassName by name, so navigation
// never includes a feature header.
class ScreenFactory {
public:
    ScreenFactory() = delete;

    // A new screen of the class registered under that name, made with the arguments; null when
    // no display container is registered under it, after logging the client error
    // ERROR_VIEW_STATE_GENERAL "no screen registered for " + the name.
    static std::shared_ptr<DisplayObjectContainer> create(const std::string& className,
                                                          const std::vector<Value>& arguments = {});
    // The text form of an object: "[object " + its class's short name + "]".
    static std::string textOf(const DisplayObject& object);
};

}  // namespace qx
