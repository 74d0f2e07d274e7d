/*
 * Shares one update function with PowerUpUIManager, which is added when the count field enters the
 * stage and removed when it leaves. The function and one-off displays both go through setCount(),
 * so they size the background alike.
 */
#include "quiz/screen/PowerUpHelper.h"

#include <string>

#include "platform/display/DisplayEventType.h"
#include "platform/display/DisplayObject.h"
#include "platform/display/TextField.h"

namespace qx {
namespace {

void ensureGrid(DisplayObject& background) {
    if (background.scale9Grid() != PowerUpHelper::NINE_SCALE_RECT) background.setScale9Grid(PowerUpHelper::NINE_SCALE_RECT);
}

}  // namespace

PowerUpHelper::PowerUpHelper(const std::shared_ptr<TextField>& amountTextField,
                             const std::shared_ptr<DisplayObject>& amountBackground)
    : _amountTextField(amountTextField), _amountBackground(amountBackground) {
    // The shared function can outlive this helper, so it holds weak pointers; once the field and
    // the background are gone, setCount() gets nulls and does nothing.
    std::weak_ptr<TextField> field = _amountTextField;
    std::weak_ptr<DisplayObject> background = _amountBackground;
    _update = std::make_shared<std::function<void(std::int32_t)>>([field, background](std::int32_t amount) {
        setCount(field.lock(), background.lock(), amount);
    });
    if (!_amountTextField) return;
    _added = _amountTextField->addEventListener(DisplayEventType::ADDED_TO_STAGE, [this] { registerDisplay(); });
    _removed = _amountTextField->addEventListener(DisplayEventType::REMOVED_FROM_STAGE, [this] { unregisterDisplay(); });
    if (_amountBackground) ensureGrid(*_amountBackground);
    // A field that is already on the stage has its added event behind it, so it registers here.
    if (_amountTextField->stage()) registerDisplay();
}

PowerUpHelper::~PowerUpHelper() { cleanUp(); }

void PowerUpHelper::setCount(const std::shared_ptr<TextField>& amountTextField,
                             const std::shared_ptr<DisplayObject>& amountBackground, std::int32_t powerUpAmount) {
    if (amountBackground) ensureGrid(*amountBackground);
    if (!amountTextField) return;
    amountTextField->setText(std::to_string(powerUpAmount));
    amountTextField->setAutoSize(TextAutoSize::Center);
    // The width is read after the text and the auto-size are set, so that it fits the new digits:
    // a field 20 wide gives a background of 35.
    if (amountBackground) amountBackground->setWidth(amountTextField->width() + BACKGROUND_PADDING);
}

void PowerUpHelper::registerDisplay() {
    // Keeps the same function from being added twice.
    if (_registered) return;
    _registered = true;
    PowerUpUIManager::addSetCountInstance(_update);
}

void PowerUpHelper::unregisterDisplay() {
    _registered = false;
    PowerUpUIManager::removeSetCountInstance(_update);
}

void PowerUpHelper::cleanUp() {
    // The manager is only told if the display is still registered; a field that left the stage has
    // already done this.
    if (_registered) unregisterDisplay();
    _added.disconnect();
    _removed.disconnect();
    _amountTextField.reset();
    _amountBackground.reset();
}

}  // namespace qx
