/*
 * Builds and fills the views of the rounds popups from named children of library clips. createView
 * supplies the clip, and the other helpers then look up a badge holder, text field or graphic in
 * it by name. Most parts are optional: when a view lacks one, the helper concerned does nothing or
 * returns null or zero, so differently built clips can share this code.
 */
#include "party/hub/PartyRoundsPopupViews.h"

#include <cmath>

#include "core/log/Logger.h"
#include "core/native/MobileDeviceCapabilities.h"
#include "core/native/NativeServiceRegistry.h"
#include "party/badges/PartyBadge.h"
#include "platform/clips/ClipLibrary.h"
#include "ui/FontManager.h"
#include "ui/IPartyBadgeView.h"
#include "ui/IPartyBadgeViewFactory.h"
#include "ui/ITranslationManager.h"
#include "ui/UIUtils.h"
#include "ui/helpers/ButtonHelper.h"

namespace qx::PartyRoundsPopupViews {

MovieClipPtr createView(const std::string& linkageName) {
    MovieClipPtr view = ClipLibrary::instance().create(linkageName);
    // An unknown linkage name gives an empty clip instead of null, so callers can use the result
    // unchecked and the lookups by name simply find nothing.
    if (!view) view = std::make_shared<MovieClip>();
    view->gotoAndStop(1);
    // These names cover several popups; a view is expected to have only some of them.
    for (const char* button : {"yesButton", "noButton", "button", "seePreviousOpponentsMC"})
        if (auto child = view->getChildByName(button)) ButtonHelper::setupButton(child);
    return view;
}

std::unique_ptr<IPartyBadgeView> makeBadgeView(const std::shared_ptr<DisplayObjectContainer>& holder) {
    IPartyBadgeViewFactory* factory = IPartyBadgeViewFactory::installed();
    return factory && holder ? factory->create(holder) : nullptr;
}

std::unique_ptr<IPartyBadgeView> showBadge(const MovieClipPtr& view, const Party& party) {
    auto top = view ? view->getDescendantAs<MovieClip>("topGraphic") : nullptr;
    if (!top) return nullptr;
    // The graphic moves to its "badge" frame before the holder is looked up, since a clip's
    // children can differ from frame to frame.
    UIUtils::stopAtFrameLabel(*top, "badge");
    auto holder = top->getDescendantAs<DisplayObjectContainer>("badge");
    if (!holder) return nullptr;
    std::unique_ptr<IPartyBadgeView> badgeView = makeBadgeView(holder);
    if (badgeView) badgeView->setBadge(std::make_shared<PartyBadge>(party.badgeId(), 0, 0));
    return badgeView;
}

void setKey(const MovieClipPtr& view, const std::string& path, const std::string& key, const Value& values) {
    auto field = view ? view->getDescendantAs<TextField>(path) : nullptr;
    if (!field) return;
    if (ITranslationManager* translations = UIUtils::translationManager())
        translations->setText(field, key, values);
    else
        FontManager::setFormatedText(field, key);
}

void setCount(const MovieClipPtr& view, const std::string& path, int count) {
    auto field = view ? view->getDescendantAs<TextField>(path) : nullptr;
    if (!field) return;
    FontManager::setFormatedText(field, std::to_string(count));
    // Resizing comes after the text is set, so that it measures the new number: a count of 12 is
    // written as "12" and then fitted.
    UIUtils::autosize(field);
}

bool openTermsAddress(const std::string& url) {
    // Searching backwards from position 0 can match only at the very start, so a scheme further
    // along in the string does not count. The comparison is case-sensitive, so one written in
    // capitals is refused.
    const bool web = url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0;
    if (!web || !MobileDeviceCapabilities::isOpenableAddress(url)) {
        Logger::warn("Refused to open the prize terms", "not an http or https address");
        return false;
    }
    const auto registry = NativeServiceRegistry::instance();
    // False also covers the case where the address is acceptable but the device capabilities are
    // not there to open it.
    if (!registry || !registry->deviceCapabilities()) return false;
    registry->deviceCapabilities()->openURL(url);
    return true;
}

double topGraphicOverhang(const MovieClipPtr& view) {
    auto top = view ? view->getChildByName("topGraphic") : nullptr;
    // The sign of the offset is dropped: a graphic at x = -40 gives 40, as does one at x = 40.
    return top ? std::abs(top->x()) : 0;
}

}  // namespace qx::PartyRoundsPopupViews
