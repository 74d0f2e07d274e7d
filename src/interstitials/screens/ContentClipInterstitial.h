#pragma once

#include <functional>
#include <string>

#include "core/value/Value.h"
#include "platform/display/MovieClip.h"
#include "ui/navigation/InterstitialScreen.h"

namespace qx {

// An interstitial made of one editor-drawn content clip: built on the first arrival after the
// base's steps, centred on the stage and scaled by the UI scale ratio, centred again on every
// orientation change. Subclasses name the clip and set its texts and buttons.
class ContentClipInterstitial : public InterstitialScreen {
public:
    // The content clip; null before the first arrival.
    const MovieClipPtr& content() const { return _content; }

protected:
    ContentClipInterstitial(Value interstitial, std::string contentLinkage);

    void onAddedToStage() override;
    void onOrientationChanged() override;
    // Sets the texts and buttons of the content just built.
    virtual void setupContent() = 0;

    // The label at a dotted path of the content, from a translation key.
    void setLabel(const std::string& path, const std::string& key, const Value& values = {}, bool resize = true,
                  bool center = true);
    // Makes the child at a dotted path a button (pressed and normal looks) that runs action on
    // a tap; nothing when the content has no such child.
    void setupButton(const std::string& path, std::function<void()> action);

    MovieClipPtr _content;

private:
    std::string _contentLinkage;
};

}  // namespace qx
