#include "core/native/MobilePicker.h"

namespace qx {

MobilePicker::MobilePicker(std::shared_ptr<IPicker> native) : _native(std::move(native)) {}

// A picker that goes away unreleased would stay on the device's screen.
MobilePicker::~MobilePicker() { dispose(); }

void MobilePicker::show() {
    if (_native) _native->show();
}

void MobilePicker::hide() {
    if (_native) _native->hide();
}

void MobilePicker::dispose() {
    if (auto native = std::move(_native)) native->dispose();
}

std::optional<ScreenRect> MobilePicker::frame() { return _native ? _native->frame() : std::nullopt; }

}  // namespace qx
