#pragma once

#include <memory>
#include <vector>

#include "core/value/ClassName.h"
#include "home/carousel/CarouselViewInfo.h"

namespace qx {

// The factory that builds a slide class by its registered name with the record as argument.
template <class Slide>
ClassName::ArgumentsFactory carouselSlideFactory() {
    return [](const std::vector<Value>& arguments) -> ObjectPtr {
        return std::make_shared<Slide>(arguments.empty() ? nullptr : arguments[0].as<CarouselViewInfo>());
    };
}

}  // namespace qx
