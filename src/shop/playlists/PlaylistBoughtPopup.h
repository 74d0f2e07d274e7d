#pragma once

#include <functional>
#include <memory>
#include <string>

#include "quiz/Genre.h"
#include "ui/popups/OneButtonPopup.h"

namespace qx {

// Confirms that the bought playlist was added to the collection. "GREAT_BTN", the overlay and
// the back key all close it; the click callback runs once however it closes.
class PlaylistBoughtPopup : public OneButtonPopup {
public:
    static constexpr const char* LINKAGE = "shop_PopUpPlaylistBought";

    PlaylistBoughtPopup(std::shared_ptr<Genre> genre, std::string trackingName, std::function<void()> onClickCallback);
    ~PlaylistBoughtPopup() override;

protected:
    MovieClipPtr getView() override;
    void configurePopup() override;
    void setTextFieldsAndResize() override;

private:
    std::shared_ptr<Genre> _genre;
};

}  // namespace qx
