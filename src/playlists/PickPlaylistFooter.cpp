/*
 * Builds the footer's buttons and VIP line from library clips, with phone or tablet art where both
 * exist. An empty clip stands in for missing art, so the members can be positioned and added
 * without null tests. The shuffle button is kept and reused, while the offer and sale buttons are
 * made when asked for.
 */
#include "playlists/PickPlaylistFooter.h"

#include "core/native/DeviceUtil.h"
#include "platform/clips/ClipLibrary.h"
#include "ui/ITranslationManager.h"
#include "ui/UIUtils.h"

namespace qx {

namespace {

MovieClipPtr pickPlaylistFooterCreateClip(const char* linkage) {
    MovieClipPtr clip = ClipLibrary::instance().create(linkage);
    return clip ? clip : std::make_shared<MovieClip>();
}

}  // namespace

MovieClipPtr PickPlaylistFooter::make(const char* phone, const char* tablet) {
    return pickPlaylistFooterCreateClip(DeviceUtil::isTablet() ? tablet : phone);
}

void PickPlaylistFooter::label(const MovieClipPtr& button, const std::string& key) {
    if (ITranslationManager* t = UIUtils::translationManager()) t->setText(button->getDescendantAs<TextField>("text"), key);
}

PickPlaylistFooter::PickPlaylistFooter() {
    showDefaultButton();
    _moreGenreButton = make(MORE_PHONE, MORE_TABLET);
    _moreGenreButton->setY(MORE_BUTTON_Y);
    addChild(_moreGenreButton);
    _vipIcon = pickPlaylistFooterCreateClip(VIP_ICON);
    _vipIcon->setWidth(VIP_ICON_WIDTH);
    _vipIcon->setHeight(VIP_ICON_HEIGHT);
    _vipIcon->setX(VIP_ICON_X);
    addChild(_vipIcon);
    MovieClipPtr text = pickPlaylistFooterCreateClip(VIP_TEXT);
    // The field is taken out of its clip and becomes a direct child of the footer, so that
    // moveToX() can place it by itself.
    _vipTextfield = text->getDescendantAs<TextField>("textfield");
    if (!_vipTextfield) _vipTextfield = std::make_shared<TextField>();
    _vipTextfield->setX(VIP_TEXT_X);
    _vipTextfield->setY(VIP_TEXT_Y);
    addChild(_vipTextfield);
}

void PickPlaylistFooter::showDefaultButton() {
    // The constructor makes this button through here; later calls only put it back in place and
    // show it.
    if (!_pickGenreButton) {
        _pickGenreButton = make(SHUFFLE_PHONE, SHUFFLE_TABLET);
        addChild(_pickGenreButton);
    }
    _pickGenreButton->setY(PICK_BUTTON_Y);
    _pickGenreButton->setVisible(true);
}

void PickPlaylistFooter::showOfferButton() {
    if (_pickGenreButton) _pickGenreButton->setVisible(false);
    _pickGenreButtonFree = make(FREE_PHONE, FREE_TABLET);
    _pickGenreButtonFree->setY(PICK_BUTTON_Y);
    label(_pickGenreButtonFree, "GET_FREE_POWERUPS");
    addChild(_pickGenreButtonFree);
}

void PickPlaylistFooter::showSaleButton() {
    if (_pickGenreButton) _pickGenreButton->setVisible(false);
    _pickGenreButtonSale = pickPlaylistFooterCreateClip(SALE);
    _pickGenreButtonSale->setY(PICK_BUTTON_Y);
    label(_pickGenreButtonSale, "GET_MORE_POWER_UPS_BTN");
    addChild(_pickGenreButtonSale);
}

void PickPlaylistFooter::moveToX(double x) {
    setX(x);
    // The footer's own x is taken off again: at x 20 the text sits at 106 inside the footer, which
    // is still 126 in the parent.
    _vipTextfield->setX(VIP_TEXT_X - x);
    _vipIcon->setX(VIP_ICON_X - x);
}

}  // namespace qx
