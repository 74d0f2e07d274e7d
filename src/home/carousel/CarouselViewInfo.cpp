/*
 * Turns a record into its slide through the class registry, checking that the result is both a
 * display object and a carousel view.
 */
#include "home/carousel/CarouselViewInfo.h"

#include <set>

#include "core/log/Logger.h"
#include "core/value/ClassName.h"
#include "home/carousel/ICarouselView.h"
#include "platform/InstanceResets.h"

namespace qx {

namespace {

std::set<std::string>& warnedClasses() {
    static std::set<std::string> warned;
    return warned;
}

const InstanceResets::Registration resetWarnings(InstanceResets::Game, [] { warnedClasses().clear(); });

}  // namespace

DisplayObjectPtr CarouselViewInfo::createView() {
    // Needs the record to be owned by a shared_ptr already.
    auto self = std::static_pointer_cast<CarouselViewInfo>(shared_from_this());
    ObjectPtr made = ClassName::create(displayClass, {Value(self)});
    auto view = std::dynamic_pointer_cast<DisplayObject>(made);
    if (!view || !dynamic_cast<ICarouselView*>(view.get())) {
        // insert reports true just for a name not yet in the set, which limits the warning to one
        // per class until a game reset clears it.
        if (warnedClasses().insert(displayClass).second)
            Logger::warn("CarouselViewInfo.createView", "no carousel slide registered for " + displayClass);
        return nullptr;
    }
    return view;
}

}  // namespace qx
