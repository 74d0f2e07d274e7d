/*
 * Hands the screen a newly made presenter each time its data is requested.
 */
#include "ftue/FTUEStateIntro.h"

#include <memory>

#include "ftue/screens/FTUEIntroPresenter.h"

namespace qx {

Value FTUEStateIntro::screenData() {
    return Value::object({{"presenter", Value(std::make_shared<FTUEIntroPresenter>(getMachine()))}});
}

}  // namespace qx
