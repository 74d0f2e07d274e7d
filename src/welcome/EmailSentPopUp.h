#pragma once

#include <memory>
#include <string>

#include "core/async/TriggerFuture.h"
#include "core/value/Value.h"
#include "ui/popups/OneButtonPopup.h"

namespace qx {

// Tells the player that a validation link went to an address. The future completes, without a
// value, once the popup has been removed, however it was closed; never when it is displaced.
class EmailSentPopUp : public OneButtonPopup {
public:
    static constexpr const char* LINKAGE_NAME = "PopUpEmailSent";
    static constexpr const char* TOP_GRAPHIC_FRAME = "email";
    static constexpr const char* EMAIL_PLACEHOLDER = "{email}";

    // params: a list whose first item is the address (the screen manager's overlay may follow).
    EmailSentPopUp(TriggerFuturePtr future, const Value& params);

    const std::string& email() const { return _email; }

protected:
    MovieClipPtr getView() override;
    void setTextFieldsAndResize() override;
    bool dismissPopup() override;

private:
    std::string _email;
    TriggerFuturePtr _future;
    // Where the address starts in the body (bytes); none when it was appended.
    std::optional<std::size_t> _emailAt;
};

}  // namespace qx
