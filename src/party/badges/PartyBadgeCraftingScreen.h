#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "core/value/Value.h"
#include "party/badges/PartyBadge.h"
#include "party/badges/PartyBadgeCraftView.h"
#include "platform/Connection.h"
#include "platform/Lifetime.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Shape.h"
#include "ui/navigation/MobilePartyHeaderScreen.h"
#include "ui/navigation/scroll/ScrollController.h"

namespace qx {

// One badge in detail: the badge at its eight levels with the number held of each, the
// make-default button and, by a tap on a level, the crafting popup. Registered by class name;
// the party manager opens it with the badge, the player's badge records and the displayed
// badge's id.
class PartyBadgeCraftingScreen : public MobilePartyHeaderScreen {
public:
    static constexpr const char* LINKAGE_NAME = "BadgeDetailScreen";
    static constexpr int LEVELS = 8;
    static constexpr double UNHELD_ALPHA = 0.3;
    static constexpr std::uint32_t OTHER_HEADER_COLOR = 0x2DA8F8;
    // Room below the last row, in design units.
    static constexpr double BOTTOM_ROOM = 100;

    PartyBadgeCraftingScreen(PartyBadgePtr badge, Value badgeRecords, std::string displayedBadgeId);
    ~PartyBadgeCraftingScreen() override;

    const PartyBadgePtr& badge() const { return _badge; }
    Signal<>& backBtnClicked() { return onBackClicked(); }

    std::string headerType() const override;
    std::string headerText() const override;
    std::uint32_t headerColor() const override { return _fixedHeaderColor; }

    // The level views, level 1 first.
    const std::array<std::unique_ptr<PartyBadgeCraftView>, LEVELS>& levels() const { return _levels; }
    // The count shown for a level (1 to 8).
    int countAt(int level) const;
    const MovieClipPtr& detail() const { return _detail; }
    const std::shared_ptr<ScrollController>& scroller() const { return _scroller; }

protected:
    void init() override;
    void setup() override;
    void teardown() override;
    void removed() override;

private:
    void setLevelStates();
    void onLevelClicked(int level);
    void onMakeDefaultBtnClicked();
    void showMakeDefault(bool applied);
    void setupScrolling();
    void layout();

    PartyBadgePtr _badge;
    Value _records;
    std::string _displayedBadgeId;
    std::uint32_t _fixedHeaderColor;
    MovieClipPtr _detail;
    std::array<std::unique_ptr<PartyBadgeCraftView>, LEVELS> _levels;
    std::array<int, LEVELS> _counts{};
    std::shared_ptr<ScrollController> _scroller;
    std::shared_ptr<Shape> _spacer;
    bool _artSettled = false;
    ScopedConnection _back;
    ScopedConnection _orientation;
    ScopedConnection _makeDefaultTap;
    Lifetime _life;
    Lifetime _levelTaps;
};

}  // namespace qx
