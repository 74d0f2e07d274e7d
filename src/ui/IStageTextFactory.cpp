#include "ui/IStageTextFactory.h"

#include "platform/InstanceResets.h"
#include "ui/MobileStageText.h"

namespace qx {

namespace {

IStageTextFactory*& current() {
    static IStageTextFactory* value = nullptr;
    return value;
}

void uninstall() { current() = nullptr; }

const InstanceResets::Registration registration(InstanceResets::Game, &uninstall);

}  // namespace

IStageTextFactory* IStageTextFactory::installed() { return current(); }

void IStageTextFactory::install(IStageTextFactory* value) { current() = value; }

std::shared_ptr<IStageText> IStageTextFactory::create() {
    if (IStageTextFactory* factory = current()) return factory->createStageText();
    return std::make_shared<MobileStageText>();
}

}  // namespace qx
