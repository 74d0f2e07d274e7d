/*
 * Relays the native bridge's keyboard signals and answers where the keyboard sits on the stage. On
 * iOS the rectangle is computed from the stage size; elsewhere it comes from measurements that
 * saveKeyboardRectToMemory keeps per orientation, so that must run while the bridge can measure a
 * keyboard. Without a bridge, no signals are relayed and the native calls do nothing or return
 * false or 0.
 */
#include "core/native/KeyboardManager.h"

#include <string>

#include "core/log/Logger.h"
#include "core/native/VonoTools.h"
#include "core/native/DeviceUtil.h"
#include "platform/DeviceProfile.h"

namespace qx {

namespace {

std::string describe(const ScreenRect& r) {
    return "x " + std::to_string(r.x) + ", y " + std::to_string(r.y) + ", width " + std::to_string(r.width) +
           ", height " + std::to_string(r.height);
}

}  // namespace

KeyboardManager::KeyboardManager(std::shared_ptr<IKeyboardBridge> bridge, IKeyboardBridge::StageSize stageSize)
    : _bridge(std::move(bridge)), _stageSize(std::move(stageSize)) {
    if (!_bridge) return;
    _bridge->keyboardWillShow().add([this](const ScreenRect& r) { _willShow.dispatch(r); }, _lifetime);
    _bridge->keyboardDidShow().add([this](const ScreenRect& r) { _didShow.dispatch(r); }, _lifetime);
    _bridge->keyboardDidHide().add([this] { _didHide.dispatch(); }, _lifetime);
    // A size change is just logged; the saved rectangles stay as they are until the next save.
    _bridge->keyboardSizeChanged().add(
        [](const ScreenRect& r) { Logger::debug("KeyboardManager", "keyboard size changed: " + describe(r)); }, _lifetime);
}

ScreenPoint KeyboardManager::stageSize() const {
    if (_stageSize) return _stageSize();
    const DeviceProfile& d = DeviceProfile::current();
    return {static_cast<double>(d.screenWidth), static_cast<double>(d.screenHeight)};
}

bool KeyboardManager::stageIsLandscape() const {
    const ScreenPoint size = stageSize();
    return VonoTools::isLandscape(size.x, size.y);
}

// The lower half of the stage: 1000 by 2000 gives y 1000 and height 1000.
ScreenRect KeyboardManager::fallbackRect() const {
    const ScreenPoint size = stageSize();
    return {0, size.y / 2, size.x, size.y / 2};
}

bool KeyboardManager::hasSavedKeyboardSize() {
    if (DeviceUtil::isiOS()) return true;
    // Matches the lookup order in getKeyboardRect: a portrait measurement also serves in
    // landscape, but a landscape one does not count in portrait.
    return _portrait || (stageIsLandscape() && _landscape);
}

ScreenRect KeyboardManager::getKeyboardRect() {
    if (DeviceUtil::isiOS()) {
        const ScreenPoint size = stageSize();
        return VonoTools::getiOSKeyboardRect(size.x, size.y).value_or(fallbackRect());
    }
    if (stageIsLandscape() && _landscape) return *_landscape;
    if (_portrait) return *_portrait;
    return fallbackRect();
}

void KeyboardManager::forgetKeyboardRect() {
    _portrait.reset();
    _landscape.reset();
}

// Keeps the earlier rectangle when nothing is measured or the height is under a tenth of the
// stage: at stage height 2000, 200 is saved and 199 is not.
void KeyboardManager::saveKeyboardRectToMemory() {
    if (DeviceUtil::isiOS() || !_bridge) return;
    const std::optional<ScreenRect> measured = _bridge->measureKeyboard();
    if (!measured) return;
    // Compared by multiplying, so that a tenth of the stage counts exactly.
    if (measured->height * MIN_KEYBOARD_SHARE_DIVISOR < stageSize().y) return;
    // Only y and height are kept, so a saved rectangle has width 0, unlike the fallback, which
    // spans the stage.
    const ScreenRect rect{0, measured->y, 0, measured->height};
    if (stageIsLandscape())
        _landscape = rect;
    else
        _portrait = rect;
}

bool KeyboardManager::isNavBarDisplayed() { return _bridge && _bridge->isNavBarDisplayed(); }

void KeyboardManager::resetFullScreen(bool showBars) {
    if (_bridge) _bridge->resetFullScreen(showBars);
}

double KeyboardManager::getMultilineTextViewHeight() { return _bridge ? _bridge->getMultilineTextViewHeight() : 0; }

void KeyboardManager::setKeyboardAdjustNothing() {
    if (_bridge) _bridge->setKeyboardAdjustNothing();
}

void KeyboardManager::setKeyboardStateUnchanged() {
    if (_bridge) _bridge->setKeyboardStateUnchanged();
}

void KeyboardManager::setKeyboardAdjustDefault() {
    if (_bridge) _bridge->setKeyboardAdjustDefault();
}

}  // namespace qx
