#pragma once

#include "core/value/Value.h"

namespace qx {

// The local pool of the home carousel's slides.
class CarouselDefinitions {
public:
    CarouselDefinitions() = delete;
    // A new ordered list of the slides' records (the entry hands it to the game object for the
    // carousel controller).
    static Value getPool();
};

}  // namespace qx
