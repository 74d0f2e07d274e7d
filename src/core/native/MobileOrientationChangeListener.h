#pragma once

#include <memory>
#include <optional>

#include "core/native/IOrientationListener.h"
#include "platform/Lifetime.h"

namespace qx {

// The orientation policy: phones stay upright in portrait (every other turn is cancelled,
// upside down too unless on an iPad); tablets turn freely and report each new orientation.
class MobileOrientationChangeListener final : public IOrientationListener {
public:
    MobileOrientationChangeListener() = default;

    // Follows the stage's notices.
    void init(std::shared_ptr<IOrientationStage> stage) override;
    // A tablet's stage has taken an orientation other than the last one reported.
    Signal<>& orientationChanged() override { return _orientationChanged; }

private:
    void onChanging(OrientationChangeEvent& event) const;
    void onChange();

    std::shared_ptr<IOrientationStage> _stage;
    std::optional<DeviceOrientation> _lastOrientation;
    Signal<> _orientationChanged;
    Lifetime _lifetime;
};

}  // namespace qx
