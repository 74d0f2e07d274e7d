#pragma once

#include <memory>
#include <string>

#include "ui/helpers/ButtonHelper.h"

namespace qx {

class MovieClip;

// A button with one look per state label: it shows the label, and the label with "Click"
// appended while pressed. Setting it up again with another label switches its look.
class TwoStateButtonHelper : public ButtonHelper {
public:
    static void setupStateButton(const std::shared_ptr<MovieClip>& button, const std::string& stateLabel,
                                 const DisplayObjectPtr& proxyHitObject = nullptr);
};

}  // namespace qx
