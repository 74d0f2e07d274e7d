#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/value/Either.h"
#include "core/value/Value.h"
#include "platform/Connection.h"
#include "platform/Lifetime.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Sprite.h"
#include "tracking/IPageTracking.h"
#include "ui/IDestroyable.h"
#include "ui/NativeApplicationBackButtonUtil.h"
#include "ui/transitions/ITransitionScreen.h"

namespace qx {

class IImagePicker;
class INativeText;
class MoreHeader;
class MyProfileSummary;
class ProfileDetails;
class ProfileDetailsLoaderView;
class ScrollController;
class TextField;
class User;

// The player's own profile form: names, location, description (with its counter) and the
// picture, saved in one step; cancel and back leave without asking. The details come from the
// cache or a fetch under a wheel; the form shows once they are there. A picture chosen through
// the change-photo popup is uploaded only by a save. A rotation builds the screen again with the
// typed texts, dropping an unsaved picture.
class EditProfileScreen : public Sprite, public ITransitionScreen, public IPageTracking, public IDestroyable {
public:
    static constexpr int MAX_CHARACTERS_FOR_DESCRIPTION = 500;
    static constexpr int MAX_CHARACTERS_FOR_LOCATION = 50;
    static constexpr const char* DESCRIPTION_FIELD = "EditProfileScreen.descriptionTextField";
    static constexpr const char* LOCATION_FIELD = "EditProfileScreen.locationTextField";
    // The name inputs are native too: the display has no editable text of its own.
    static constexpr const char* FIRST_NAME_FIELD = "EditProfileScreen.firstnameTextField";
    static constexpr const char* LAST_NAME_FIELD = "EditProfileScreen.lastnameTextField";
    static constexpr const char* VIEW_LINKAGE = "profile_EditProfileView";
    static constexpr const char* HEADER_BUTTON_LINKAGE = "AccountSaveButton";
    static constexpr const char* UPDATE_ERROR_LOG = "Error updating profile: ";
    static constexpr double PICTURE_SIZE = 200;
    static constexpr double CANCEL_X = 30;

    EditProfileScreen(const Value& profileDetails, const Value& user, const Value& me);
    ~EditProfileScreen() override;

    std::string getTrackingName() const override { return "edit profile"; }
    void prepareForTransitionIn() override;
    void prepareForTransitionAsComplete() override;
    void prepareForTransitionOut() override;
    void destroy() override;

    void save();
    void cancel();
    // The change-photo popup, then the camera or the gallery.
    void changePicture();
    void takePhoto();
    void pickImage();
    // Closes and builds the screen again, keeping the typed texts.
    void rebuild();

    const MovieClipPtr& form() const { return _form; }
    const MovieClipPtr& saveButton() const { return _saveButton; }
    const MovieClipPtr& cancelButton() const { return _cancelButton; }
    const std::shared_ptr<MoreHeader>& header() const { return _header; }
    const std::shared_ptr<IImagePicker>& imagePicker() const { return _imagePicker; }
    std::shared_ptr<INativeText> input(const char* identifier) const;
    std::shared_ptr<TextField> counter() const;
    // The picture shown in the picture container; null until one is chosen.
    const DisplayObjectPtr& chosenPicture() const { return _chosenPicture; }

private:
    void onAdded();
    void onRemoved();
    void build();
    void close();
    void buildHeader();
    void placeForTablets();
    void onDetails(const std::shared_ptr<ProfileDetails>& details);
    std::shared_ptr<INativeText> makeInput(const char* outlineName, const char* identifier, unsigned lines,
                                           int maxChars, const std::string& text);
    void updateCounter();
    void setInputsFrozen(bool frozen);
    void attachScroll();
    void onScrollMoved();
    void onScrollStopped();
    void ensurePicker();
    void afterPicker(const Either& result, bool gallery);
    std::string textOf(const char* identifier) const;

    std::shared_ptr<ProfileDetails> _details;
    std::shared_ptr<User> _user;
    std::shared_ptr<MyProfileSummary> _me;
    std::shared_ptr<MoreHeader> _header;
    MovieClipPtr _cancelButton;
    MovieClipPtr _saveButton;
    std::shared_ptr<Sprite> _content;
    MovieClipPtr _form;
    std::shared_ptr<DisplayObject> _topStrip;
    std::unique_ptr<ProfileDetailsLoaderView> _loader;
    std::shared_ptr<ScrollController> _scroll;
    std::shared_ptr<IImagePicker> _imagePicker;
    DisplayObjectPtr _chosenPicture;
    NativeApplicationBackButtonUtil::Callback _backCallback;
    bool _built = false;
    bool _inputsMade = false;
    Lifetime _life;
    Lifetime _buildLife;
    ScopedConnection _orientation;
    ScopedConnection _popupRemoved;
};

}  // namespace qx
