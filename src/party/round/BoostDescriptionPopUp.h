#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Connection.h"
#include "platform/display/MovieClip.h"
#include "ui/popups/MobilePartyPopup.h"

namespace qx {

// Explains the pre-game boosts: one row per boost (both when no list is given) in the
// PartyBoostInfoSprite view, closed by its button or the overlay. Registered by class name;
// the screen manager's showBoostDescription opens it with the boost ids.
class BoostDescriptionPopUp : public MobilePartyPopup {
public:
    static constexpr const char* LINKAGE_NAME = "PartyBoostInfoSprite";
    static constexpr const char* TRACKING_NAME = "party boost description popup";

    explicit BoostDescriptionPopUp(std::optional<std::vector<std::string>> boosts = std::nullopt, bool animateIn = true);
    ~BoostDescriptionPopUp() override;

    // Fills a PartyBoostInfoSprite: one row for a single id, else the speedster's and the XP
    // boost's rows.
    static void setupText(const MovieClipPtr& sprite, const std::vector<std::string>& boosts);

    const MovieClipPtr& clip() const { return _clip; }
    const std::vector<std::string>& boosts() const { return _boosts; }

protected:
    void addedToStage() override;
    void setup() override;
    void teardown() override;

private:
    std::vector<std::string> _boosts;
    bool _animateIn;
    MovieClipPtr _clip;
    ScopedConnection _button;
};

}  // namespace qx
