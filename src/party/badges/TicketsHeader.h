#pragma once

#include <memory>

#include "ui/CoinsHeader.h"

namespace qx {

// The ticket balance header of popups: the purchase-header art at "tickets", its counter
// following TicketsUIManager (autoUpdate) or keeping its start value, and a ticket fly-in.
class TicketsHeader : public CoinsHeader {
public:
    explicit TicketsHeader(bool autoUpdate = true, int startValue = -1);

    std::shared_ptr<TextField> textField() const override;
    DisplayObjectPtr icon() const override;
    void dispose() override;
    std::shared_ptr<ISingleItemAnimation> getAnimation() override;

    // Installs the tickets and pack headers as the popups' header makers.
    static void installPopupHeaderFactories();

protected:
    void setupClip() override;
    int getUpdatedValue() const override;
    void setupAutoUpdate() override;
};

}  // namespace qx
