/*
 * Looks up the installed factory at every call, so installing another one affects only the inputs
 * created afterwards.
 */
#include "ui/IStageTextFactory.h"

#include "ui/MobileStageText.h"

namespace qx {

std::shared_ptr<IStageText> IStageTextFactory::create() {
    if (IStageTextFactory* factory = installed()) return factory->createStageText();
    return std::make_shared<MobileStageText>();
}

}  // namespace qx
