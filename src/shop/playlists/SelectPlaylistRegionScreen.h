#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/Lifetime.h"
#include "ui/navigation/GenericScreen.h"

namespace qx {

class LanguageListPanel;
class ScrollController;

// The choice of the content region whose local playlists the shop shows: one row per region the
// catalogue has local playlists for, by country name (the code when it has none), the selected
// one marked and untappable. A tap selects the region and rebuilds the list in place.
class SelectPlaylistRegionScreen : public GenericScreen {
public:
    static constexpr const char* TITLE_KEY = "SELECT_REGION_TITLE";
    static constexpr double SCROLL_PADDING = 50;

    SelectPlaylistRegionScreen();
    ~SelectPlaylistRegionScreen() override;

    // Selects the region as a tap on its row does.
    void choose(const std::string& locale);

    const std::string& selectedLocale() const { return _selectedLocale; }
    const std::vector<std::shared_ptr<LanguageListPanel>>& rows() const { return _rows; }
    // The offered regions in the order shown: sorted by country name, without empty ones.
    static std::vector<std::string> offeredRegions();

protected:
    void setup() override;
    void onRemovedFromStage(Event& event) override;

private:
    void buildList();

    std::string _selectedLocale;
    std::vector<std::shared_ptr<LanguageListPanel>> _rows;
    std::shared_ptr<ScrollController> _scroller;
    bool _scrollerAttached = false;
    Lifetime _rowsLife;
};

}  // namespace qx
