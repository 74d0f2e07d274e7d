#include "platform/display/StageRepainter.h"

#include "platform/Loop.h"
#include "platform/display/BitmapData.h"
#include "platform/display/DisplayRenderer.h"
#include "platform/display/Stage.h"

namespace qx {

StageRepainter::StageRepainter(const Stage& stage, std::function<void()> repaint)
    : _stage(stage), _repaint(std::move(repaint)), _frames(Loop::current().enterFrame().add([this] { onFrame(); })) {}

void StageRepainter::paint(RenderContext& ctx) {
    // What changes while it is drawn shows on a later frame.
    _painted = _stage.innerStamp();
    DisplayRenderer::render(_stage, ctx);
}

void StageRepainter::paint(BitmapData& picture) {
    _painted = _stage.innerStamp();
    picture.draw(_stage);
}

bool StageRepainter::changed() const { return _stage.innerStamp() != _painted; }

void StageRepainter::onFrame() {
    if (changed() && _repaint) _repaint();
}

}  // namespace qx
