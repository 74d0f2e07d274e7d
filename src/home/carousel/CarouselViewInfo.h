#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/value/Value.h"
#include "platform/Object.h"
#include "platform/display/DisplayObject.h"

namespace qx {

class CarouselViewInfo;
using CarouselViewInfoPtr = std::shared_ptr<CarouselViewInfo>;

// One slide of the home carousel: its id, the class that draws it, when it may show, its order
// and its content.
class CarouselViewInfo : public Object {
public:
    using Precondition = std::function<bool()>;

    CarouselViewInfo(std::string id, std::string displayClass, Precondition precondition, int priority,
                     Value data = Value())
        : id(std::move(id)), displayClass(std::move(displayClass)), precondition(std::move(precondition)),
          priority(priority), data(std::move(data)) {}

    std::string id;
    // Registered class name of the slide; built with this record as its only argument.
    std::string displayClass;
    Precondition precondition;
    int priority;
    // The server's object for this slide, or the bundle record; null when none.
    Value data;

    // Evaluated afresh on every call; a record without a condition always holds.
    bool holds() const { return !precondition || precondition(); }
    // A new record with the same id, class, condition and priority, and no data.
    CarouselViewInfoPtr freshCopy() const {
        return std::make_shared<CarouselViewInfo>(id, displayClass, precondition, priority);
    }
    // A new slide of displayClass built with this record; null (one warning per class) when the
    // class is not registered or does not make a carousel slide.
    DisplayObjectPtr createView();
};

}  // namespace qx
