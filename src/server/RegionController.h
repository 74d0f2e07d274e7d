#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/Signal.h"
#include "server/AbstractController.h"

namespace qx {

// The content region that picks the local playlists of the catalogue and formats chat times:
// the device region when the catalogue offers it, else "en-US", until the player picks another.
// Kept in memory for the run. The instance is the one constructed last.
class RegionController : public AbstractController {
public:
    // Used when the catalogue does not offer the device region.
    static constexpr const char* DEFAULT_REGION = "en-US";

    // Becomes the instance.
    RegionController();
    ~RegionController() override;
    RegionController(const RegionController&) = delete;
    RegionController& operator=(const RegionController&) = delete;

    // The controller constructed last; one is made when there is none.
    static RegionController& instance();
    // Drops the one instance() made and forgets the instance (tests).
    static void resetInstance();

    // The content region, chosen and set on the first call.
    const std::string& getSelectedRegion();
    // Holds the region, then dispatches regionsUpdated.
    void setSelectedRegion(const std::string& region);
    // The playlist locales of the catalogue; none until the catalogue has been processed.
    std::optional<std::vector<std::string>> getSupportedRegions() const;

    // After each change of the region.
    Signal<> regionsUpdated;

private:
    std::optional<std::string> _currentRegion;
};

}  // namespace qx
