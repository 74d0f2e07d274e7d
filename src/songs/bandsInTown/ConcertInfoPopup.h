#pragma once

#include <functional>
#include <string>

#include "platform/display/MovieClip.h"
#include "ui/popups/BasePopup.h"

namespace qx {

// Announces an artist's concert (artist, venue, date) and leads to its details: the button
// callback runs however the popup closes.
class ConcertInfoPopup final : public BasePopup {
public:
    static constexpr const char* TRACKING_NAME = "on tour info";
    static constexpr const char* LINKAGE_NAME = "popups_PopUpConcertInfo";

    ConcertInfoPopup(std::string title, std::string location, std::string date, std::function<void()> buttonCallback);

    const MovieClipPtr& clip() const { return _clip; }

protected:
    void addedToStage() override;
    bool dismissPopup() override;

private:
    std::string _title;
    std::string _location;
    std::string _date;
    std::function<void()> _buttonCallback;
    MovieClipPtr _clip;
};

}  // namespace qx
