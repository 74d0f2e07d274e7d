#include "ui/navigation/ISpecialEventScreen.h"

#include "core/value/ClassName.h"

namespace qx {

namespace {

// Lower code asks about arrival-event screens by this name.
const bool iSpecialEventScreenRegistered [[maybe_unused]] =
    ClassName::registerClass(typeid(ISpecialEventScreen), "ISpecialEventScreen", "ui.navigation") &&
    ClassName::registerInterface(typeid(ISpecialEventScreen), typeid(ISpecialEventBlockingScreen));

}  // namespace

}  // namespace qx
