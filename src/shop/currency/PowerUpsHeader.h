#pragma once

#include <memory>

#include "ui/CoinsHeader.h"

namespace qx {

// The power-up balance header: the purchase-header art at "coinsPowerups" with the power-up
// count (following PowerUpUIManager, or kept at its start value) and the coin balance beside
// it, which never counts up. Its fly-in is the tickets'.
class PowerUpsHeader : public CoinsHeader {
public:
    explicit PowerUpsHeader(bool autoUpdate = true, int startValue = -1);

    std::shared_ptr<TextField> textField() const override;
    DisplayObjectPtr icon() const override;
    void dispose() override;
    std::shared_ptr<ISingleItemAnimation> getAnimation() override;
    // The coin field of the frame.
    std::shared_ptr<TextField> altTextField() const;
    // The coin balance written at construction without autoUpdate; -1 otherwise.
    int altStartingValue() const { return _altStartingValue; }

    // Installs the coin and power-up headers as the popups' header makers.
    static void installPopupHeaderFactories();

protected:
    void build() override;
    void setupClip() override;
    int getUpdatedValue() const override;
    void setupAutoUpdate() override;
    // The player's coin balance.
    int getAltUpdatedValue() const;

private:
    int _altStartingValue = -1;
};

}  // namespace qx
