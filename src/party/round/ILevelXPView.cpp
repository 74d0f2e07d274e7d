/*
 * Builds the level meter view by its registered name, so callers depend on the interface and not
 * on the concrete class.
 */
#include "party/round/ILevelXPView.h"

#include "core/log/Logger.h"
#include "core/value/ClassName.h"
#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"

namespace qx {

std::shared_ptr<ILevelXPView> ILevelXPView::create(const std::shared_ptr<MovieClip>& clip,
                                                   const std::shared_ptr<TextField>& levelText, bool showXP) {
    // An absent level text still takes its place as an empty value, so the flag stays the third
    // argument.
    const ObjectPtr made = ClassName::create(CLASS_NAME, {Value(std::static_pointer_cast<Object>(clip)),
                                                          levelText ? Value(std::static_pointer_cast<Object>(levelText)) : Value(),
                                                          Value(showXP)});
    // The cast gives null both when nothing was made and when the made object is no level view.
    auto view = std::dynamic_pointer_cast<ILevelXPView>(made);
    if (!view) Logger::warn("ILevelXPView.create()", "no level view registered as " + std::string(CLASS_NAME));
    return view;
}

}  // namespace qx
