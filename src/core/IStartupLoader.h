#pragma once

#include <functional>

#include "core/value/Value.h"

namespace qx {

// The results of the preloader's early requests, as the session layer reads them. Each result
// is delivered once.
class IStartupLoader {
public:
    using Callback = std::function<void(const Value&)>;

    virtual ~IStartupLoader() = default;

    // True when there is no experiment request, or the current one is used up.
    virtual bool isExperimentGetPurged() const = 0;
    // The experiment reply, or none when the request failed; a used-up request is first
    // replaced by a new one with the stored player's credentials.
    virtual void onExperimentGet(Callback callback) = 0;
    // The early refresh reply: none at once when there is no early refresh request; never
    // called when the request is used up (test isQuavixInitPurged first).
    virtual void onQuavixInit(Callback callback) = 0;
    // Whether the early refresh went out without `since` (no usable stored reply existed).
    virtual bool needsFullUserRefresh() const = 0;
    // True when there is no early refresh request, or it is used up or failed.
    virtual bool isQuavixInitPurged() const = 0;
};

}  // namespace qx
