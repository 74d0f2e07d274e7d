#include "ui/UIUtils.h"

#include "platform/InstanceResets.h"
#include "platform/display/DisplayObjectContainer.h"

namespace qx {

namespace {

struct State {
    std::weak_ptr<Stage> stage;
    int stageWidth = UIUtils::DEFAULT_WIDTH;
    int stageHeight = UIUtils::DEFAULT_HEIGHT;
    double widthScaleRatio = 1;
};

State& state() {
    static State s;
    return s;
}

void resetState() { state() = State(); }

const InstanceResets::Registration registration(InstanceResets::Game, &resetState);

}  // namespace

StagePtr UIUtils::stage() { return state().stage.lock(); }

void UIUtils::setStage(const StagePtr& stage) { state().stage = stage; }

int UIUtils::stageWidth() { return state().stageWidth; }

int UIUtils::stageHeight() { return state().stageHeight; }

void UIUtils::setStageSize(int width, int height) {
    state().stageWidth = width;
    state().stageHeight = height;
}

double UIUtils::widthScaleRatio() { return state().widthScaleRatio; }

void UIUtils::setWidthScaleRatio(double ratio) { state().widthScaleRatio = ratio; }

double UIUtils::getGlobalScale(const DisplayObject* object) {
    double scale = 1;
    for (const DisplayObject* o = object; o; o = o->parent()) scale *= o->scaleX();
    return scale;
}

void UIUtils::removeFromParent(const DisplayObjectPtr& object) {
    if (!object || !object->parent()) return;
    object->parent()->removeChild(object.get());
}

}  // namespace qx
