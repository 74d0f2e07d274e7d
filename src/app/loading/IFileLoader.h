#pragma once

#include "platform/Lifetime.h"
#include "platform/Signal.h"

namespace qx {

// A file load as the rest of the app holds it: its notifications, where it reads from, and
// the observers whose departure cancels a load that has not begun.
class IFileLoader {
public:
    virtual ~IFileLoader() = default;

    // The first bytes arrived (once).
    virtual Signal<>& onStart() = 0;
    // Bytes loaded so far and the total announced (0 when none was).
    virtual Signal<double, double>& onProgress() = 0;
    // The content is in and ready to be finished.
    virtual Signal<IFileLoader&>& onReady() = 0;
    // The loader let go of its stream and buffer (before its completion or failure runs).
    virtual Signal<IFileLoader&>& onDispose() = 0;
    // Whether the load reads an HTTP or HTTPS address.
    virtual bool loadFromNetwork() const = 0;
    // Adds an observer, held weakly: one that ends without leaving just drops out.
    virtual void addObserver(Guard observer) = 0;
    // Removes an observer; removing the last one cancels a load that has not started.
    virtual void removeObserver(const Guard& observer) = 0;
    // Forgets every observer, cancelling nothing.
    virtual void removeAllObservers() = 0;
    // Cancels a load that has neither started nor ended: it never completes nor fails.
    virtual void cancel() = 0;
};

}  // namespace qx
