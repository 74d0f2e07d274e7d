#pragma once

#include <memory>
#include <vector>

#include "platform/display/MovieClip.h"

namespace qx {

class TextField;

// A self-contained editor button ("normal" and "clicked" frames, "disabled" when drawn) with its
// own stage-wide release, separate from ButtonHelper's. Children: "flagMc" and "txt".
class Button : public MovieClip {
public:
    Button();

    bool disabled() const { return _disabled; }
    // Stores the flag, makes the button touchable exactly when enabled, and shows "disabled"
    // (else "normal") or, enabling, "normal".
    void setDisabled(bool flag);

    std::shared_ptr<MovieClip> flagMc() const;
    std::shared_ptr<TextField> txt() const;

    // The buttons of this class on the stage now.
    static std::vector<std::shared_ptr<Button>> activeButtons();
    // Back to program start (tests).
    static void resetInstance();

private:
    void rest();
    void pressed();
    void arrived();

    bool _disabled = false;
};

}  // namespace qx
