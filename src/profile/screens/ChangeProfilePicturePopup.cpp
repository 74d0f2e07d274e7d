/*
 * Offers two ways to get a picture and runs the matching callback as the popup closes. The base
 * popup gets null callbacks for its buttons; configurePopup keeps the two button objects, and
 * dismissPopup compares the tapped one with them to choose. So the choice is made in one place,
 * and each callback runs at most once.
 */
#include "profile/screens/ChangeProfilePicturePopup.h"

#include "core/value/ClassName.h"
#include "platform/clips/ClipLibrary.h"
#include "platform/display/TextField.h"
#include "ui/FontManager.h"
#include "ui/UIUtils.h"
#include "ui/navigation/ScreenCallback.h"

QX_REGISTER_CLASS_WITH_ARGUMENTS(ChangeProfilePicturePopup, "profile.screens", [](const std::vector<qx::Value>& a) {
    // An index past the end gives a default Value, so the trailing arguments may be left out.
    const auto arg = [&a](std::size_t i) { return i < a.size() ? a[i] : qx::Value(); };
    const qx::Value take = arg(0);
    const qx::Value pick = arg(1);
    const std::string title = arg(2).isText() ? arg(2).toText() : std::string("CHANGE_PHOTO_TITLE");
    // The script values are captured by copy, as the callbacks run long after the argument list is
    // gone.
    return std::static_pointer_cast<qx::Object>(std::make_shared<qx::ChangeProfilePicturePopup>(
        [take] { qx::ScreenCallback::run(take); }, [pick] { qx::ScreenCallback::run(pick); }, title));
});

namespace qx {

// Mind the order: the take callback comes first here, but the yes button stands for picking an
// existing picture and the no button for taking a new one.
ChangeProfilePicturePopup::ChangeProfilePicturePopup(std::function<void()> takePhotoCallback,
                                                     std::function<void()> pickImageCallback,
                                                     const std::string& titleKey)
    : TwoButtonPopup(UIUtils::translate(titleKey), "", UIUtils::translate("CHOOSE_EXISTING"), nullptr,
                     UIUtils::translate("TAKE_NEW_PHOTO"), nullptr, std::string(TOP_GRAPHIC_FRAME)),
      _takePhotoCallback(std::move(takePhotoCallback)),
      _pickImageCallback(std::move(pickImageCallback)) {}

MovieClipPtr ChangeProfilePicturePopup::getView() { return ClipLibrary::instance().create(VIEW_LINKAGE); }

// Must run before the labels are set and before any dismissal, since both use the buttons stored
// here.
void ChangeProfilePicturePopup::configurePopup() {
    if (auto top = _clip->getDescendantAs<MovieClip>("topGraphic")) {
        top->stop();
        UIUtils::stopAtFrameLabel(*top, TOP_GRAPHIC_FRAME);
    }
    _yesButton = _clip->getChildByName("yesButton");
    _noButton = _clip->getChildByName("noButton");
}

void ChangeProfilePicturePopup::setTextFieldsAndResize() {
    if (auto title = _clip->getDescendantAs<TextField>("title")) {
        FontManager::setFormatedText(title, _title);
        UIUtils::autosize(title);
    }
    // A button that is no container, has no "text" field or was given no text keeps the label
    // drawn in the clip.
    const auto label = [this](const DisplayObjectPtr& button, const std::optional<std::string>& text) {
        auto container = std::dynamic_pointer_cast<DisplayObjectContainer>(button);
        auto field = container ? container->getDescendantAs<TextField>("text") : nullptr;
        if (field && text) displayMultilineTextForButton(field, button, *text);
    };
    label(_yesButton, _buttonYesText);
    label(_noButton, _buttonNoText);
}

bool ChangeProfilePicturePopup::dismissPopup() {
    // A popup that is already removed or displaced refuses and keeps its callbacks.
    if (isRemoved() || isDisplaced()) return false;
    removeButtonListeners();
    // The callbacks are moved out and the members cleared first, as a moved-from std::function has
    // no specified content. If a callback leads back into this method, it finds nothing left to
    // run.
    auto pick = std::move(_pickImageCallback);
    auto take = std::move(_takePhotoCallback);
    _pickImageCallback = nullptr;
    _takePhotoCallback = nullptr;
    // The target is held weakly; if it is gone, or is neither button, the popup closes without
    // running a callback.
    const DisplayObjectPtr tapped = _clickTarget.lock();
    if (tapped && tapped == _yesButton) {
        if (pick) pick();
    } else if (tapped && tapped == _noButton) {
        if (take) take();
    }
    return BasePopup::dismissPopup();
}

}  // namespace qx
