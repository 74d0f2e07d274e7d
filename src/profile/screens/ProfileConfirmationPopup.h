#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/Connection.h"
#include "platform/display/MovieClip.h"
#include "ui/popups/BasePopup.h"

namespace qx {

class PvPStatus;

// The question whether to block the opponent of a game, on the confirmation clip: yes marks the
// block as chosen; the choice takes effect only when the popup is dismissed (after sliding out,
// or at once on the back key), through the profile controller.
class ProfileConfirmationPopup : public BasePopup {
public:
    static constexpr const char* LINKAGE_NAME = "profile_ConfirmationPopUp";
    static constexpr double BUTTON_MARGIN = 10;

    // The texts of one use: translation keys, and the top picture's frame label.
    struct Look {
        std::string topGraphic;
        std::string title;
        std::string text;
        // Without a label the button is hidden; an empty label keeps the clip's own.
        std::optional<std::string> noButton;
        std::optional<std::string> doneButton;
    };

    ProfileConfirmationPopup(std::shared_ptr<PvPStatus> pvpStatus, std::string trackingName, Look look);

    const MovieClipPtr& clip() const { return _clip; }
    bool isBlockChosen() const { return _blockChosen; }

protected:
    void addedToStage() override;
    bool dismissPopup() override;
    // After the dismissal, when the block was not chosen.
    virtual void onDismissedWithoutBlock() {}

    std::shared_ptr<PvPStatus> _pvpStatus;

private:
    void onButton(bool block);
    void setButtonLabel(const char* button, const std::optional<std::string>& key);

    Look _look;
    MovieClipPtr _clip;
    bool _blockChosen = false;
    ScopedConnection _yesClick;
    ScopedConnection _noClick;
    ScopedConnection _doneClick;
};

}  // namespace qx
