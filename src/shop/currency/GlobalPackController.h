#pragma once

#include <string>

#include "core/value/Value.h"
#include "platform/Lifetime.h"
#include "platform/Loop.h"
#include "server/IGlobalPackController.h"
#include "shop/currency/GlobalPack.h"

namespace qx {

// The one holder of the current bundle: taken from the player data's "globalPack" (a held one
// is kept until dropped or cleared), cleared when its offer expires, and mirrored by the home
// carousel's bundle slide. Made by the game object and installed while it lives.
class GlobalPackController final : public IGlobalPackController {
public:
    // The installed controller; null while there is none.
    static GlobalPackController* instance();

    GlobalPackController();
    ~GlobalPackController() override;
    GlobalPackController(const GlobalPackController&) = delete;
    GlobalPackController& operator=(const GlobalPackController&) = delete;

    // A bundle object is taken when none is held; none drops the held one.
    void updatePack(const Value& currentPack) override;
    // Shows the bundle's slide on the carousel, or removes it once the offer has ended.
    void updateCarousel();
    // True without a bundle or once its expiry is before the server clock.
    bool hasOfferEnded() const override;
    std::string currentPackGlobalId() const override { return _currentPack ? _currentPack->globalId : std::string(); }
    const GlobalPackPtr& getCurrentPack() const { return _currentPack; }
    // Drops the bundle and its carousel slide.
    void clearCurrentOffer() override;

private:
    GlobalPackPtr _currentPack;
    // The clearing at the held bundle's expiry; cancelled whenever that bundle goes.
    Timer _clearing;
    Lifetime _life;
};

}  // namespace qx
