#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "party/badges/IBadgeFactory.h"
#include "platform/Lifetime.h"
#include "platform/clips/ClipLibrary.h"

namespace qx {

class BatchFileLoader;
class IStorageManager;

// The badge art factory the app entry creates while it is constructed. Badge art comes in clip
// libraries (ClipLibrary::fromBytes): the root's first child is the badge clip, with one frame
// per badge id, whose first child is the level clip ("old", "lvl1" ... "lvl8"). The packaged
// libraries hold the built-in and the rare badges; a server badge names its own library.
// A library is read once per run (memory, else its stored copy, else the network or the
// package), parsed once, and every request gets its own instance.
class BadgeFactory : public IBadgeFactory {
public:
    static constexpr const char* STANDARD_LIBRARY = "assets/StandardBadges6";
    static constexpr const char* RARE_LIBRARY = "assets/VipBadges";
    // The errors requests fail with.
    static constexpr const char* NOT_FETCHED = "BadgeFactory: only http, https and package addresses are read";
    static constexpr const char* NO_LIBRARY = "BadgeFactory: the library could not be made";

    // Where the art is read from. Unset parts are the app's: the asset cache's storage and
    // loaders, and the folder that holds the app's assets folder.
    struct Sources {
        std::shared_ptr<IStorageManager> storage;
        std::shared_ptr<BatchFileLoader> netLoader;
        // Reads device files; without one they are read directly.
        std::shared_ptr<BatchFileLoader> localLoader;
        std::string packageDirectory;
        ClipLibrary::Limits limits;
    };

    BadgeFactory();
    explicit BadgeFactory(Sources sources);
    ~BadgeFactory() override;
    BadgeFactory(const BadgeFactory&) = delete;
    BadgeFactory& operator=(const BadgeFactory&) = delete;

    // Reads the standard and the rare library, both at once, and records their badge ids.
    void init() override;
    bool setupBadge(const MovieClipPtr& clip, const PartyBadge& badge) override;
    bool setupSimpleBadge(const MovieClipPtr& clip, const std::string& badgeId) override;
    std::shared_ptr<ICancelFuture> getRibbonBadgeDisplayObject(const PartyBadge& badge) override;
    // Stops the clip's animations and lets it go, when it came from this factory.
    void disposeRibbonBadgeDisplayObject(const MovieClipPtr& clip) override;

    // The stored copy's file of an address; none when the asset cache gives it no safe path.
    std::optional<std::string> storedCopyPath(const std::string& address) const;
    // Whether the library of an address is held in memory.
    bool holds(const std::string& address) const { return _libraries.count(address) > 0; }
    // The library address recorded for a badge id; none when no loaded library has it.
    std::optional<std::string> recordedAddressOf(const std::string& badgeId) const;

private:
    using LibraryCallback = std::function<void(const std::shared_ptr<ClipLibrary>&, const std::string& error)>;
    using BytesCallback = std::function<void(const std::optional<std::string>& bytes, const std::string& error)>;

    void request(const PartyBadge& badge, const std::shared_ptr<class CancelTrigger>& result);
    // The library of an address (none: the standard library read from the package).
    void withLibrary(const std::optional<std::string>& address, LibraryCallback done);
    void readBytes(const std::string& address, bool fromPackage, BytesCallback done);
    void readFile(const std::string& path, BytesCallback done);
    void fetch(const std::string& address, BytesCallback done);
    // Makes the library; on failure reports it and forgets both copies.
    std::shared_ptr<ClipLibrary> instantiate(const std::string& address, const std::optional<std::string>& bytes);
    void recordLabels(const std::string& address, ClipLibrary& library);
    void forget(const std::string& address);

    std::shared_ptr<IStorageManager> storage() const;
    BatchFileLoader* netLoader() const;
    BatchFileLoader* localLoader() const;
    std::string packageDirectory() const;
    bool largeCapacity() const;

    Sources _sources;
    std::map<std::string, std::shared_ptr<ClipLibrary>> _libraries;
    std::set<std::string> _recorded;
    std::map<std::string, std::string> _addressOfBadge;
    // Clips handed out, to tell them apart at disposal.
    std::vector<std::weak_ptr<MovieClip>> _handedOut;
    Lifetime _lifetime;
};

}  // namespace qx
