/*
 * Builds screens from their registered class names and gives objects a printable form based on the
 * same short names.
 */
#include "ui/navigation/ScreenFactory.h"

#include "core/log/ErrorType.h"
#include "core/log/Logger.h"
#include "core/value/ClassName.h"

namespace qx {

std::shared_ptr<DisplayObjectContainer> ScreenFactory::create(const std::string& className,
                                                              const std::vector<Value>& arguments) {
    auto screen = std::dynamic_pointer_cast<DisplayObjectContainer>(ClassName::create(className, arguments));
    // A class that is registered but is not a container is logged the same way, and the caller
    // gets null.
    if (!screen) Logger::customError(ErrorType::ERROR_VIEW_STATE_GENERAL, "no screen registered for " + className);
    return screen;
}

std::string ScreenFactory::textOf(const DisplayObject& object) { return "[object " + ClassName::shortName(object) + "]"; }

}  // namespace qx
