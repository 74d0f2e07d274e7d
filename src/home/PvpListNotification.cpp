#include "home/PvpListNotification.h"

#include "ui/UIUtils.h"

namespace qx {

void PvpListNotification::clear() {
    _tween.kill();
    if (_animationTooltip) UIUtils::removeFromParent(_animationTooltip);
    _animationTooltip.reset();
    if (_triggerFuture && !_triggerFuture->isComplete()) _triggerFuture->complete();
}

}  // namespace qx
