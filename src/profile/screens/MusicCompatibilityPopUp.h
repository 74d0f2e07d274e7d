#pragma once

#include "core/async/TriggerFuture.h"
#include "core/value/Value.h"
#include "ui/popups/OneButtonPopup.h"

namespace qx {

// Explains a best match's music compatibility: the number in the title, what it is based on,
// and an OK button. The future completes once the popup has gone, however it was closed.
class MusicCompatibilityPopUp : public OneButtonPopup {
public:
    static constexpr const char* TOP_GRAPHIC_FRAME = "compatibility";

    // params: a list whose first item is the compatibility number (the overlay may follow).
    MusicCompatibilityPopUp(TriggerFuturePtr future, const Value& params);

    int number() const { return _number; }

protected:
    bool dismissPopup() override;

private:
    int _number;
    TriggerFuturePtr _future;
};

}  // namespace qx
