#pragma once

#include <memory>
#include <string>

#include "party/logic/Party.h"
#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"

namespace qx {

class IPartyBadgeView;

// The steps the entry, redo, not-enough and grand-prize views share.
namespace PartyRoundsPopupViews {

// The view of that linkage name, stopped on its first frame (an empty clip when it is missing).
MovieClipPtr createView(const std::string& linkageName);
// A badge view on the holder (from the installed factory); null without one.
std::unique_ptr<IPartyBadgeView> makeBadgeView(const std::shared_ptr<DisplayObjectContainer>& holder);
// The top graphic on "badge" with the party's badge in it; the view that shows it.
std::unique_ptr<IPartyBadgeView> showBadge(const MovieClipPtr& view, const Party& party);
// The translation of key (with values) in the named child, when there is one.
void setKey(const MovieClipPtr& view, const std::string& path, const std::string& key, const Value& values = {});
// A count written into the named child and fitted to its field.
void setCount(const MovieClipPtr& view, const std::string& path, int count);
// Opens a prize-terms address in the device's browser: only an http or https address with a
// host; any other is refused with a warning. False when refused.
bool openTermsAddress(const std::string& url);
// The top graphic's overhang above the view: the absolute value of its x.
double topGraphicOverhang(const MovieClipPtr& view);

}  // namespace PartyRoundsPopupViews

}  // namespace qx
