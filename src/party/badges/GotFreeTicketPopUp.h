#pragma once

#include <memory>

#include "core/async/TriggerFuture.h"
#include "ui/navigation/IFinishedView.h"
#include "ui/popups/OneButtonPopup.h"

namespace qx {

// Tells the player that a watched rewarded video earned one ticket; finished completes once the
// popup has closed, by its button, the overlay or the back key.
class GotFreeTicketPopUp : public OneButtonPopup, public IFinishedView {
public:
    GotFreeTicketPopUp();

    FuturePtr finished() override { return _finished; }

protected:
    MovieClipPtr getView() override;
    // The title and the button label, each shrunk to fit; no body text, the background as drawn.
    void setTextFieldsAndResize() override;

private:
    explicit GotFreeTicketPopUp(std::shared_ptr<TriggerFuture> finished);

    std::shared_ptr<TriggerFuture> _finished;
};

}  // namespace qx
