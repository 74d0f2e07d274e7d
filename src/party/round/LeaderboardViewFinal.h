#pragma once

#include <array>
#include <memory>

#include "party/round/LeaderboardPodiumView.h"
#include "party/round/LeaderboardViewBase.h"
#include "platform/Connection.h"
#include "platform/display/Shape.h"

namespace qx {

// The final leaderboard of an ended party: the first three entries of the list stand on an
// animated podium above the list (whatever their ranks), the others are ordinary rows under
// their bands (no drop shadow). A board of fewer than three entries puts them all on the podium,
// drawn at the last of them, the other slots empty. The podium's intro plays once per view.
class LeaderboardViewFinal : public LeaderboardViewBase {
public:
    LeaderboardViewFinal(std::shared_ptr<Sprite> parent, std::shared_ptr<Sprite> container, const Rectangle& rect,
                         MovieClipPtr stickyHeader, Signal<std::string>* profileClick);
    ~LeaderboardViewFinal() override;

    void setData(const PartyPtr& party, const std::vector<LeaderboardEntry>& entries,
                 const std::optional<Point>& stageLoc = std::nullopt) override;
    // Places the podium again for the current stage width.
    void redraw();
    void dispose() override;

    LeaderboardPodiumView& podium() { return *_podium; }
    const Rectangle& podiumRect() const { return _podiumRect; }
    // Whether the intro waits for (or has had) the podium's arrival on the stage.
    bool introArmed() const { return _introArmed; }

protected:
    Rectangle getElementBounds(const Value& item) override;
    DisplayObjectPtr createElement(const Value& item) override;
    void releaseElement(const DisplayObjectPtr& row) override;
    void onItemClicked(const ScrollListEvent& event) override;

private:
    // The place of the entry on the podium (0 to 2), or -1; the podium's own is the last.
    int podiumIndexOf(const Value& item) const;
    int podiumEntryCount() const { return static_cast<int>(std::min<std::size_t>(_entries.size(), 3)); }

    MovieClipPtr _podiumClip;
    std::unique_ptr<LeaderboardPodiumView> _podium;
    Rectangle _podiumRect;
    std::array<std::shared_ptr<Shape>, 2> _emptyShapes;
    bool _introArmed = false;
    ScopedConnection _podiumTap;
    ScopedConnection _introListener;
};

}  // namespace qx
