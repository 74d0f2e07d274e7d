#pragma once

#include <memory>

#include "home/IPvpListContainer.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"

namespace qx {

// A home list section on the art homeScreen_PvpListContainer: the title yourTurn and the game
// count gamesAmount over the section's cells, which the list adds to it.
class PvpListContainer : public Sprite, public IPvpListContainer {
public:
    static constexpr const char* LINKAGE_NAME = "homeScreen_PvpListContainer";
    // How far the header's texts move apart on a landscape stage.
    static constexpr double LANDSCAPE_SHIFT = 150;

    PvpListContainer();

    double getHeaderHeight() override;
    void setSuggestedHeight(double value) override { suggestedHeight = value; }
    void localize(bool yours, int count) override;
    std::shared_ptr<DisplayObjectContainer> sprite() override;

    const std::shared_ptr<TextField>& title() const { return _title; }
    const std::shared_ptr<TextField>& gamesAmount() const { return _gamesAmount; }

    // The section's full height, read to place what follows it.
    double suggestedHeight = 0;

private:
    MovieClipPtr _view;
    std::shared_ptr<TextField> _title;
    std::shared_ptr<TextField> _gamesAmount;
};

}  // namespace qx
