/*
 * Keeps one content clip for the life of the screen and places it through
 * InterstitialContentHelper. The first arrival on the stage creates the clip and lets the subclass
 * fill it; later arrivals and orientation changes only place it again. Subclasses reach into the
 * clip by dotted paths through setLabel and setupButton, which look the path up in _content and so
 * have an effect only once that is set.
 */
#include "interstitials/screens/ContentClipInterstitial.h"

#include "interstitials/screens/InterstitialContentHelper.h"
#include "platform/clips/ClipLibrary.h"
#include "platform/display/MouseEvent.h"
#include "ui/helpers/ButtonHelper.h"

namespace qx {

ContentClipInterstitial::ContentClipInterstitial(Value interstitial, std::string contentLinkage)
    : InterstitialScreen(std::move(interstitial)), _contentLinkage(std::move(contentLinkage)) {}

void ContentClipInterstitial::onAddedToStage() {
    InterstitialScreen::onAddedToStage();
    if (!_content) {
        _content = ClipLibrary::instance().create(_contentLinkage);
        // Below the close button.
        addChildAt(_content, 0);
        // Runs after _content is assigned, because the subclass's labels and buttons are looked up
        // in it.
        setupContent();
    }
    InterstitialContentHelper::centreOnStage(_content);
}

void ContentClipInterstitial::onOrientationChanged() {
    InterstitialScreen::onOrientationChanged();
    // Does nothing when the orientation changes before the first arrival, as the helper ignores a
    // null clip.
    InterstitialContentHelper::centreOnStage(_content);
}

void ContentClipInterstitial::setLabel(const std::string& path, const std::string& key, const Value& values, bool resize,
                                       bool center) {
    InterstitialContentHelper::setLabel(InterstitialContentHelper::field(_content, path), key, values, resize, center);
}

void ContentClipInterstitial::setupButton(const std::string& path, std::function<void()> action) {
    auto button = _content ? _content->getDescendant(path) : nullptr;
    if (!button) return;
    ButtonHelper::setupButton(button);
    button->addEventListener(MouseEvent::CLICK, [action = std::move(action)] { action(); }, _life);
}

}  // namespace qx
