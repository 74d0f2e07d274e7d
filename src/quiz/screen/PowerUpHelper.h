#pragma once

#include <cstdint>
#include <memory>

#include "platform/Connection.h"
#include "platform/display/Rectangle.h"
#include "ui/PowerUpUIManager.h"

namespace qx {

class DisplayObject;
class TextField;

// Keeps a power-up count field and the small background behind it in step with the player's
// power-up count, registered with PowerUpUIManager exactly while the field is on the stage.
class PowerUpHelper {
public:
    // The background's nine-slice grid, in its own coordinates.
    static constexpr Rectangle NINE_SCALE_RECT{-1, -5, 2, 5};
    // How much wider than the count the background is.
    static constexpr double BACKGROUND_PADDING = 15;

    PowerUpHelper(const std::shared_ptr<TextField>& amountTextField, const std::shared_ptr<DisplayObject>& amountBackground);
    PowerUpHelper(const PowerUpHelper&) = delete;
    PowerUpHelper& operator=(const PowerUpHelper&) = delete;
    ~PowerUpHelper();

    // Writes the count as decimal digits, sizes the field around its centre and widens the
    // background to the field's width + 15 (one-off displays).
    static void setCount(const std::shared_ptr<TextField>& amountTextField,
                         const std::shared_ptr<DisplayObject>& amountBackground, std::int32_t powerUpAmount);

    const std::shared_ptr<TextField>& amountTextField() const { return _amountTextField; }
    const std::shared_ptr<DisplayObject>& amountBackground() const { return _amountBackground; }
    // Whether the display is registered with PowerUpUIManager.
    bool registered() const { return _registered; }

    // Unregisters, stops listening and drops the field and the background.
    void cleanUp();

private:
    void registerDisplay();
    void unregisterDisplay();

    std::shared_ptr<TextField> _amountTextField;
    std::shared_ptr<DisplayObject> _amountBackground;
    PowerUpUIManager::SetCount _update;
    bool _registered = false;
    ScopedConnection _added;
    ScopedConnection _removed;
};

}  // namespace qx
