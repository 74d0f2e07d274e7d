#include "home/CarouselDefinitions.h"

#include "app/AppEntrySteps.h"

namespace qx {

namespace {

const bool stepRegistered [[maybe_unused]] =
    AppEntrySteps::registerStep(AppEntrySteps::GET_CAROUSEL_POOL, [] { return CarouselDefinitions::getPool(); });

}  // namespace

// The slides join the pool as their views land.
Value CarouselDefinitions::getPool() { return Value::list(); }

}  // namespace qx
