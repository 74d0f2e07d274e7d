#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/Connection.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Sprite.h"
#include "server/OpponentDetails.h"
#include "ui/navigation/IBestMatchesListView.h"
#include "ui/navigation/InterstitialScreen.h"

namespace qx {

class ScrollController;

// The between-games promotion "bestmatches": a pager through the best matches the player has no
// challenge with, each page a player with a description, their most-mastered playlists and a
// challenge button that goes home and starts the game.
class BestMatchesInterstitial : public InterstitialScreen, public IBestMatchesListView {
public:
    static constexpr double DOT_SPACING = 30;
    static constexpr double LAYER_TOP = 70;
    static constexpr double PANEL_TOP = 8;
    static constexpr const char* PANEL_LINKAGE = "BestMatchPanelInterstitial";
    static constexpr const char* DOT_LINKAGE = "creategame_PageDotWhite";
    static constexpr const char* INTERSTITIAL_ID = "bestmatches";

    explicit BestMatchesInterstitial(Value interstitial = {});
    ~BestMatchesInterstitial() override;

    // Rebuilds the pages from the entries.
    void updateBestMatchesList(const Value& bestMatchesDetails) override;

    // The description's key for an entry.
    static std::string descriptionKey(bool hasPlaylists, bool hasCity);

    const std::vector<OpponentDetailsPtr>& list() const { return _list; }
    const std::vector<MovieClipPtr>& panels() const { return _panels; }
    const std::vector<DisplayObjectPtr>& dots() const { return _dots; }
    const std::shared_ptr<Sprite>& pageLayer() const { return _pageLayer; }
    const std::shared_ptr<ScrollController>& pager() const { return _pager; }

protected:
    void onAddedToStage() override;
    void onOrientationChanged() override;
    void removedFromStage() override;

private:
    void fillPanel(const MovieClipPtr& panel, const OpponentDetailsPtr& entry);
    void showPage(int page);
    void onChallenge(const std::string& playerId);

    std::vector<OpponentDetailsPtr> _list;
    std::vector<MovieClipPtr> _panels;
    std::vector<DisplayObjectPtr> _dots;
    std::shared_ptr<Sprite> _pageLayer;
    std::shared_ptr<ScrollController> _pager;
    ScopedConnection _pageListener;
    Lifetime _pagesLife;
};

}  // namespace qx
