/*
 * Shows a tip clip, scaled and centred on the stage, with one button that leaves it. The first
 * arrival on the stage builds the content, and every arrival centres it; an orientation change
 * only centres it again. The button tracks the action and then closes the screen. The
 * registrations let the screen be created from a record.
 */
#include "pvp/TipShuffleInterstitial.h"

#include <algorithm>

#include "core/value/ClassName.h"
#include "platform/clips/ClipLibrary.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/TextField.h"
#include "ui/FontManager.h"
#include "ui/ITranslationManager.h"
#include "ui/UIUtils.h"
#include "ui/helpers/ButtonHelper.h"

// With no arguments the screen gets a default Value as its record; otherwise the first argument is
// used and the rest are ignored.
QX_REGISTER_CLASS_WITH_ARGUMENTS(TipShuffleInterstitial, "pvp", [](const std::vector<qx::Value>& a) {
    return std::static_pointer_cast<qx::Object>(std::make_shared<qx::TipShuffleInterstitial>(a.empty() ? qx::Value() : a[0]));
});
QX_REGISTER_INTERSTITIAL(TipShuffleInterstitial);

namespace qx {

namespace {

void setLabel(const std::shared_ptr<TextField>& field, const std::string& key) {
    if (!field) return;
    // Without a translation manager the key itself is shown, so the field still gets a text.
    if (ITranslationManager* translations = UIUtils::translationManager())
        translations->setText(field, key);
    else
        FontManager::setFormatedText(field, key);
    field->setMouseEnabled(false);
}

}  // namespace

TipShuffleInterstitial::TipShuffleInterstitial(Value record) : InterstitialScreen(std::move(record)) {}

void TipShuffleInterstitial::onAddedToStage() {
    InterstitialScreen::onAddedToStage();
    // A later arrival keeps the clip, so the labels and the click listener are not set up twice.
    if (!_content) buildContent();
    centreContent();
}

void TipShuffleInterstitial::buildContent() {
    _content = ClipLibrary::instance().create(CONTENT_LINKAGE);
    // Below the close button.
    addChildAt(_content, 0);

    auto title = _content->getDescendantAs<TextField>("title");
    setLabel(title, "TIP_SHUFFLE_INTERSTITIAL_TITLE");
    if (title) UIUtils::limitTextFieldLineCount(title, 1);
    auto description = _content->getDescendantAs<TextField>("description");
    setLabel(description, "TIP_SHUFFLE_INTERSTITIAL_DESCRIPTION");
    if (description) UIUtils::limitTextFieldLineCount(description, 2);
    setLabel(_content->getDescendantAs<TextField>("button.text"), "OK_BTN");
    setLabel(_content->getDescendantAs<TextField>("pickAPlaylist"), "PLAYLIST_TITLE");
    setLabel(_content->getDescendantAs<TextField>("morePlaylist"), "MORE_PLAYLISTS");
    setLabel(_content->getDescendantAs<TextField>("shufflePlaylists"), "SHUFFLE_PLAYLIST");

    if (auto button = _content->getChildByName("button")) {
        ButtonHelper::setupButton(button);
        button->addEventListener(MouseEvent::CLICK, [this] { onOk(); }, _life);
    }
}

void TipShuffleInterstitial::centreContent() {
    if (!_content) return;
    // The drawn part of the clip, in its own units; it need not start at its origin.
    const Rectangle drawn = _content->getBounds(_content.get());
    // An empty clip would make the scale below divide by zero.
    if (drawn.width <= 0 || drawn.height <= 0) return;
    const double width = UIUtils::stageWidth();
    const double height = UIUtils::stageHeight();
    // The scale ratio, unless the stage is too short for it (a phone turned on its side).
    const double scale = std::min({UIUtils::scaleRatio, width / drawn.width, height / drawn.height});
    _content->setScaleX(scale);
    _content->setScaleY(scale);
    // Centres the drawn part, then takes off its scaled offset. On a stage 1000 wide, a part 400
    // wide that starts at 20, at scale 2, gives 100 - 40 = 60, so the drawing begins at 100 and
    // ends at 900.
    _content->setX((width - drawn.width * scale) / 2 - drawn.x * scale);
    _content->setY((height - drawn.height * scale) / 2 - drawn.y * scale);
}

void TipShuffleInterstitial::onOrientationChanged() {
    InterstitialScreen::onOrientationChanged();
    centreContent();
}

void TipShuffleInterstitial::onOk() {
    trackAction();
    onClose();
}

}  // namespace qx
