#pragma once

#include <memory>
#include <optional>

#include "core/native/IPicker.h"

namespace qx {

// A picker of the native alerts bridge: show, hide and frame go to it until dispose releases
// it; from then on they do nothing and frame gives none.
class MobilePicker final : public IPicker {
public:
    explicit MobilePicker(std::shared_ptr<IPicker> native);
    ~MobilePicker() override;
    MobilePicker(const MobilePicker&) = delete;
    MobilePicker& operator=(const MobilePicker&) = delete;

    void show() override;
    void hide() override;
    void dispose() override;
    std::optional<ScreenRect> frame() override;

private:
    std::shared_ptr<IPicker> _native;
};

}  // namespace qx
