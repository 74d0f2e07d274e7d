#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/value/Value.h"
#include "platform/Connection.h"
#include "platform/Lifetime.h"
#include "platform/display/MovieClip.h"
#include "ui/helpers/DropDownLabelLayout.h"
#include "ui/navigation/BasicScreen.h"
#include "ui/transitions/ITransitionScreen.h"

namespace qx {

class INativeText;
class NativeTextInputHelper;
class ProfileDetails;
class ProfileDetailsLoaderView;
class PvPStatus;
class TextField;

// Reports another player: one of four reasons from a drop-down and a comment of at least ten
// characters. One report per visit; the profile controller sends it and acknowledges it. Turning
// the device rebuilds the form and keeps the reason and the comment.
class ReportUserScreen final : public BasicScreen, public ITransitionScreen {
public:
    static constexpr const char* FORM_LINKAGE = "profile_ReportUser";
    static constexpr const char* PLACEHOLDER_KEY = "REPORT_DIALOG_PLACEHOLDER";
    static constexpr std::size_t MIN_COMMENT_CHARS = 10;
    static constexpr std::size_t REASON_COUNT = 4;

    // The label key and the text sent of a reason by its index.
    static const char* reasonKey(std::size_t index);
    static const char* reasonText(std::size_t index);

    // At least one of the two: the game with the reported player, or that player's id.
    ReportUserScreen(std::shared_ptr<PvPStatus> pvpStatus, std::optional<std::string> profileId);
    ~ReportUserScreen() override;

    void destroy() override;
    void prepareForTransitionIn() override;
    void prepareForTransitionAsComplete() override {}
    void prepareForTransitionOut() override;

    const MovieClipPtr& form() const { return _form; }
    std::size_t selectedReason() const { return _selected; }
    bool isDropDownOpen() const;
    bool isSendEnabled() const;
    bool isSent() const { return _sent; }
    // The identifier the comment input is registered under now.
    const std::string& inputId() const { return _inputId; }
    std::shared_ptr<INativeText> input() const;
    const std::string& reportedName() const { return _name; }
    const std::string& reportedId() const { return _reportedId; }
    // The reasons the open drop-down offers, in order.
    const std::vector<std::size_t>& offeredReasons() const { return _offered; }

    // The taps and the comment's change (the view's listeners call them too).
    void tapDropDown();
    void chooseOption(std::size_t optionNumber);
    void tapSend();
    void onCommentChanged();

protected:
    void onAddedToStage(Event& event) override;

private:
    void buildContent();
    void buildComment(const std::string& comment);
    void removeContent();
    void openDropDown();
    void closeDropDown();
    void writeReason(const std::shared_ptr<TextField>& field, std::size_t reason);
    void listenToSend();
    std::string comment() const;
    void onOrientationChanged();
    std::shared_ptr<MovieClip> dropDown() const;
    std::shared_ptr<TextField> mainText() const;

    std::shared_ptr<PvPStatus> _pvpStatus;
    std::optional<std::string> _profileId;
    std::shared_ptr<ProfileDetails> _details;
    std::string _name;
    std::string _reportedId;
    std::size_t _selected = 0;
    std::vector<std::size_t> _offered;
    bool _sent = false;
    MovieClipPtr _form;
    std::string _inputId;
    std::unique_ptr<NativeTextInputHelper> _placeholder;
    std::unique_ptr<ProfileDetailsLoaderView> _loader;
    // The drop-down's label as built, put back whenever it closes.
    DropDownLabelLayout _mainLayout;
    ScopedConnection _orientationListener;
    Lifetime _life;
    Lifetime _formLife;
    Lifetime _optionsLife;
    Lifetime _sendLife;
};

}  // namespace qx
