#pragma once

#include <functional>
#include <memory>
#include <string>

#include "quiz/Genre.h"
#include "ui/popups/TwoButtonPopup.h"

namespace qx {

// After a purchase made for the pending turn: offers to play it with the bought playlist.
// "PLAY_BTN" runs onSuccess once the popup is gone; every other close runs onFailed, once.
class PlayWithBoughtPlaylistPopup : public TwoButtonPopup {
public:
    static constexpr const char* LINKAGE = "shop_PopUpPlayWithPlaylist";

    PlayWithBoughtPlaylistPopup(std::shared_ptr<Genre> genre, std::string trackingName, std::function<void()> onSuccess,
                                std::function<void()> onFailed);
    ~PlayWithBoughtPlaylistPopup() override;

protected:
    MovieClipPtr getView() override;
    void configurePopup() override;

private:
    std::shared_ptr<Genre> _genre;
};

}  // namespace qx
