#pragma once

#include <memory>
#include <optional>
#include <string>

#include "party/hub/PartyListItemView.h"
#include "ui/TextFieldProperties.h"

namespace qx {

// The row of a coming party: the row's identity, requirement and bell, the day and hour the
// party starts in "timeText" and the background drawn in its clip; it does not tick.
class PartyListUpcomingItemView : public PartyListItemView {
public:
    explicit PartyListUpcomingItemView(MovieClipPtr clip);

    void updateRoundsStrip() override;

    // The start text shown last.
    const std::string& lastTimeText() const { return _lastTimeText; }

protected:
    void updateBG() override {}
    void onUpdateTime() override {}
    void draw(bool canNotify) override;

private:
    std::string _lastTimeText;
    std::optional<TextFieldProperties> _timeTextLayout;
};

}  // namespace qx
