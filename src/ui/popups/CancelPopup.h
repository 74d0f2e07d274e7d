#pragma once

#include "ui/popups/TwoButtonPopup.h"

namespace qx {

// A two-button confirmation that its owner shows in a container of its own, with the shared
// overlay: it removes itself and the overlay from that container, not through the screen
// manager, and dispatches no removed.
class CancelPopup : public TwoButtonPopup {
public:
    CancelPopup(std::string title, std::string text, std::optional<std::string> buttonYesText,
                std::function<void()> buttonYesCallback, std::optional<std::string> buttonNoText,
                std::function<void()> buttonNoCallback, TextProcessFunction textProcessFunction = nullptr);

    // The shared overlay it listens to (the owner adds it below the popup).
    const std::shared_ptr<Sprite>& overlay() const { return _overlay; }

protected:
    bool dismissPopup() override;
};

}  // namespace qx
