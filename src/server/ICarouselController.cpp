/*
 * Holds one carousel controller pointer without owning it.
 */
#include "server/ICarouselController.h"

#include "platform/InstanceResets.h"

namespace qx {

namespace {

ICarouselController*& current() {
    // A function-local static is ready on first use, whatever the order in which static objects
    // are initialised.
    static ICarouselController* value = nullptr;
    return value;
}

void removeCurrent() { current() = nullptr; }

const InstanceResets::Registration registration(InstanceResets::Game, &removeCurrent);

}  // namespace

ICarouselController* ICarouselController::installed() { return current(); }

void ICarouselController::install(ICarouselController* value) { current() = value; }

}  // namespace qx
