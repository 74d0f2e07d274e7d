/*
 * Turns the requested ease into a callable curve: a function wins over a name, and the default
 * stands in for both.
 */
#include "platform/tween/Ease.h"

#include "platform/PlatformWarnings.h"
#include "platform/tween/EaseRegistry.h"

namespace qx {

EaseFunction Ease::resolve() const {
    if (_fn) return _fn;
    if (_name.empty()) return EaseRegistry::defaultEase();
    if (auto fn = EaseRegistry::find(_name)) return fn;
    PlatformWarnings::warn("Tween", "unknown ease \"" + _name + "\"; the default ease is used");
    return EaseRegistry::defaultEase();
}

}  // namespace qx
