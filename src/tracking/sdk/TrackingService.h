#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/Signal.h"

namespace qx {

// The analytics sink of the in-house game SDK, reached as Vono::tracking(): it owns the install
// id (kept in a file across runs) and the analytics session id that every server request
// carries.
class TrackingService {
public:
    // The storage key of the install id.
    static constexpr std::string_view INSTALL_ID = "vonosdkTrackingInstallId.txt";

    TrackingService(const TrackingService&) = delete;
    TrackingService& operator=(const TrackingService&) = delete;
    ~TrackingService();

    // The single service, created on first use (also before Vono::config).
    static TrackingService& instance();
    // Drops the single service (tests).
    static void resetInstance();

    // This installation's id; empty before preInitConfig.
    const std::optional<std::string>& installId() const { return _installId; }
    // The current analytics session id; empty before the first session.
    const std::optional<std::string>& sessionId() const { return _sessionId; }

    // Settles the install id once per run: the given id, else the stored one, else a new GUID
    // followed by "Quavix"; stored when nothing was stored or a given id differs. Later calls
    // do nothing.
    void preInitConfig(const std::optional<std::string>& installId);

    // Dispatched with the new session id each time one is made.
    Signal<const std::string&> sessionStarted;

private:
    TrackingService();

    std::optional<std::string> _installId;
    std::optional<std::string> _sessionId;
};

}  // namespace qx
