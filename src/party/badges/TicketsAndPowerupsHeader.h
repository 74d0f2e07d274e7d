#pragma once

#include <memory>
#include <optional>

#include "party/badges/TicketsHeader.h"
#include "party/badges/UnlimitedTicketView.h"
#include "ui/TextFieldProperties.h"

namespace qx {

// The pack header of popups: tickets (following TicketsUIManager), the power-up count as it was
// at creation, and the unlimited-ticket clock.
class TicketsAndPowerupsHeader : public TicketsHeader {
public:
    explicit TicketsAndPowerupsHeader(bool autoUpdate = true, int startValue = -1);
    ~TicketsAndPowerupsHeader() override;

    void dispose() override;

    UnlimitedTicketView* unlimitedTicketView() const { return _unlimitedTicketView.get(); }

protected:
    void setupClip() override;

private:
    std::unique_ptr<UnlimitedTicketView> _unlimitedTicketView;
    std::optional<TextFieldProperties> _ticketsProperties;
    std::optional<TextFieldProperties> _powerupsProperties;
};

}  // namespace qx
