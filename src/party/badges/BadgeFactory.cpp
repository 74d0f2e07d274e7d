/*
 * Turns a badge into a clip ready to show. A request picks a library address, withLibrary() finds
 * that library in memory or has its bytes read and parsed, and a new instance is set to the
 * badge's frame and level. Results travel back through callbacks, which run before the call
 * returns when the library is already held. The callbacks share the library map and the
 * label-to-address map, so those that touch the factory after a wait first check a guard of its
 * lifetime. Failures end in the request's future as text.
 */
#include "party/badges/BadgeFactory.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <utility>

#include "app/AppEntrySteps.h"
#include "app/Game.h"
#include "app/loading/AssetCacheManager.h"
#include "app/loading/BatchFileLoader.h"
#include "app/loading/FileLoader.h"
#include "app/loading/MobileBatchFileLoader.h"
#include "core/async/CancelTrigger.h"
#include "core/log/ErrorType.h"
#include "core/log/Logger.h"
#include "core/native/IStorageManager.h"
#include "core/util/ByteArray.h"
#include "party/badges/BadgeConfig.h"
#include "party/badges/PartyBadgeViewFactory.h"
#include "platform/FileSystem.h"
#include "platform/StartupPhase.h"

namespace qx {

namespace {

// The entry installs a new factory while it is constructed, with the badge views that the
// toolkit's panels show, and starts it after start-up.
const bool installRegistered [[maybe_unused]] = AppEntrySteps::registerStep(AppEntrySteps::SET_BADGE_FACTORY, [] {
    // Installing must come before the INIT_BADGE_FACTORY step, which does nothing while no factory
    // is set.
    BadgeConfig::setBadgeFactory(std::make_shared<BadgeFactory>());
    IPartyBadgeViewFactory::install(&PartyBadgeViewFactory::instance());
    return Value();
});
const bool initRegistered [[maybe_unused]] = AppEntrySteps::registerStep(AppEntrySteps::INIT_BADGE_FACTORY, [] {
    if (const auto& factory = BadgeConfig::badgeFactory()) factory->init();
    return Value();
});

// Searching backwards from position 0 can match at the start alone, so the rest of the text is not
// scanned.
bool startsWith(const std::string& text, std::string_view prefix) { return text.rfind(prefix, 0) == 0; }

bool isWebAddress(const std::string& address) {
    return startsWith(address, "http://") || startsWith(address, "https://");
}

// A path inside the package: relative, without a scheme, "." or ".." parts or backslashes.
bool isPackageAddress(const std::string& address) {
    if (address.empty() || address.front() == '/' || address.find(':') != std::string::npos ||
        address.find('\\') != std::string::npos || address.find('\0') != std::string::npos)
        return false;
    // Checks the parts between slashes one by one. "assets/VipBadges" gives "assets" and
    // "VipBadges" and passes; "assets/../x" fails at its second part, and "a//b" or a trailing
    // slash fails on an empty part.
    std::size_t start = 0;
    for (;;) {
        const std::size_t slash = address.find('/', start);
        const std::string part = address.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (part.empty() || part == "." || part == "..") return false;
        if (slash == std::string::npos) return true;
        start = slash + 1;
    }
}

// Every clip below and at clip stops.
void stopAll(const DisplayObjectPtr& object) {
    // Objects that are not containers have no children to visit, so the recursion ends there; a
    // plain container is not stopped itself but its children are still searched.
    auto container = std::dynamic_pointer_cast<DisplayObjectContainer>(object);
    if (!container) return;
    if (auto clip = std::dynamic_pointer_cast<MovieClip>(container)) clip->stop();
    for (const auto& child : container->children()) stopAll(child);
}

}  // namespace

BadgeFactory::BadgeFactory() = default;

BadgeFactory::BadgeFactory(Sources sources) : _sources(std::move(sources)) {}

BadgeFactory::~BadgeFactory() = default;

std::shared_ptr<IStorageManager> BadgeFactory::storage() const {
    // Storage given in the sources wins over the app's. The app's is looked up on every call, so
    // null means that there is no game or no cache at this moment.
    if (_sources.storage) return _sources.storage;
    if (Game* game = Game::current())
        if (const auto& cache = game->assetCacheManager()) return cache->storage();
    return nullptr;
}

BatchFileLoader* BadgeFactory::netLoader() const {
    if (_sources.netLoader) return _sources.netLoader.get();
    if (Game* game = Game::current())
        if (const auto& cache = game->assetCacheManager()) return &cache->netLoader();
    return nullptr;
}

BatchFileLoader* BadgeFactory::localLoader() const {
    if (_sources.localLoader) return _sources.localLoader.get();
    // A caller that supplies its own network loader but no local one gets null rather than the
    // app's loader, which makes readFile() read the file directly.
    if (_sources.netLoader) return nullptr;
    if (Game* game = Game::current())
        if (const auto& cache = game->assetCacheManager()) return cache->localLoader();
    return nullptr;
}

std::string BadgeFactory::packageDirectory() const {
    if (!_sources.packageDirectory.empty()) return _sources.packageDirectory;
    // Package addresses carry their own "assets/" part, so they are joined to the parent folder:
    // with /app/bin as application directory, "assets/VipBadges" is read from
    // /app/assets/VipBadges.
    return std::filesystem::path(FileSystem::applicationDirectory()).parent_path().string();
}

bool BadgeFactory::largeCapacity() const {
    // Missing storage counts as small capacity, so nothing is then read from or written to stored
    // copies.
    const auto s = storage();
    return s && s->hasLargeCapacity();
}

std::optional<std::string> BadgeFactory::storedCopyPath(const std::string& address) const {
    const auto s = storage();
    if (!s) return std::nullopt;
    // Reading, storing and forgetting all take the path from here, so they agree on the file of an
    // address.
    return AssetCacheManager::cacheFilePathOf(
        s->getCacheDirectory(), AssetCacheManager::urlToCachePath(std::string(AssetCacheManager::BADGE_ART_FOLDER) + address));
}

std::optional<std::string> BadgeFactory::recordedAddressOf(const std::string& badgeId) const {
    auto it = _addressOfBadge.find(badgeId);
    if (it == _addressOfBadge.end()) return std::nullopt;
    return it->second;
}

void BadgeFactory::init() {
    // The first screen shows no badge: the two libraries are read once the app's start is over.
    StartupPhase::afterStartup(
        [this] {
            // The callback is empty because the wanted effect is the label recording inside
            // withLibrary(). The address has to be passed explicitly: without one the library
            // would be loaded but its labels not recorded.
            for (const char* address : {STANDARD_LIBRARY, RARE_LIBRARY})
                withLibrary(std::string(address), [](const auto&, const auto&) {});
        },
        _lifetime.guard());
}

bool BadgeFactory::setupBadge(const MovieClipPtr& clip, const PartyBadge& badge) {
    // Picks the label of the level frame: level 0 with 0 times earned gives "old", level 0 earned
    // 3 times gives "lvl1", and level 4 gives "lvl4". A level without a frame of its own makes the
    // setup return false.
    const std::string level =
        badge.badgeLevel() == 0 && badge.timesEarned() == 0 ? std::string("old") : "lvl" + std::to_string(std::max(1, badge.badgeLevel()));
    if (!clip) return false;
    const auto frame = clip->frameOfLabel(badge.genreId());
    if (!frame) return false;
    // The badge frame must be set before child 0 is taken, as the level clip belongs to that
    // frame. A false returned after this point leaves the clip on the badge's frame.
    clip->gotoAndStop(*frame);
    if (clip->numChildren() == 0) return false;
    auto levelClip = std::dynamic_pointer_cast<MovieClip>(clip->getChildAt(0));
    if (!levelClip) return false;
    const auto levelFrame = levelClip->frameOfLabel(level);
    if (!levelFrame) return false;
    levelClip->gotoAndStop(*levelFrame);
    return true;
}

bool BadgeFactory::setupSimpleBadge(const MovieClipPtr& clip, const std::string& badgeId) {
    // Level 0, never earned: the plain frame.
    return setupBadge(clip, PartyBadge(badgeId, 0, 0, 0));
}

std::shared_ptr<ICancelFuture> BadgeFactory::getRibbonBadgeDisplayObject(const PartyBadge& badge) {
    // When the library is already in memory, request() settles the future before it is returned
    // here.
    auto result = std::make_shared<CancelTrigger>();
    request(badge, result);
    return result;
}

void BadgeFactory::request(const PartyBadge& badge, const std::shared_ptr<CancelTrigger>& result) {
    // Matters most for a request that waited for the metadata, since its caller may have cancelled
    // meanwhile.
    if (result->isCanceled()) return;
    const std::string& id = badge.genreId();
    std::optional<std::string> address;
    // The order decides the library: a label found in a loaded library wins, then the built-in
    // ids, which need no metadata, and then the rare mark, which can be trusted once the server's
    // list was processed.
    if (auto recorded = recordedAddressOf(id)) {
        address = *recorded;
    } else if (BadgeConfig::isOriginalBadge(id)) {
        address = STANDARD_LIBRARY;
    } else if (BadgeConfig::processedMetadata()->isComplete() && BadgeConfig::isRareBadge(id)) {
        address = RARE_LIBRARY;
    } else if (!BadgeConfig::processedMetadata()->isComplete()) {
        // Asked again once the server described its badges; the request is held weakly so
        // that a caller who let go of it lets it go.
        const Guard alive = _lifetime.guard();
        // The badge is captured by value because the caller's reference may be gone by then. On
        // the second pass the metadata is complete, so the request goes on to a library instead of
        // waiting again.
        BadgeConfig::processedMetadata()->onResult(
            [this, alive, badge, weak = std::weak_ptr<CancelTrigger>(result)](const Either&) {
                auto pending = weak.lock();
                if (!alive.expired() && pending) request(badge, pending);
            });
        return;
    } else {
        // May give no address; withLibrary() then falls back to the packaged standard library, and
        // an id without a frame there fails with NO_BADGE_ART.
        address = BadgeConfig::getAssetUrl(id);
    }
    const Guard alive = _lifetime.guard();
    // Unlike the wait for metadata, this callback holds the result strongly, so a caller that
    // wants to drop a running request has to cancel it.
    withLibrary(address, [this, alive, badge, result](const std::shared_ptr<ClipLibrary>& library, const std::string& error) {
        if (alive.expired() || result->isCanceled()) return;
        if (!library) return result->fail(Value(error.empty() ? std::string(NO_LIBRARY) : error));
        MovieClipPtr root = library->create(library->root());
        auto clip = root->numChildren() > 0 ? std::dynamic_pointer_cast<MovieClip>(root->getChildAt(0)) : nullptr;
        if (!clip || !setupBadge(clip, badge)) {
            stopAll(root);
            return result->fail(Value(std::string(NO_BADGE_ART)));
        }
        // The clip leaves its root before the root is stopped; in the other order stopAll() would
        // also stop the animations inside the badge being handed out.
        root->removeChild(clip.get());
        stopAll(root);
        // Drops entries of clips that were released without disposal, so the list does not grow
        // with each request.
        std::erase_if(_handedOut, [](const std::weak_ptr<MovieClip>& c) { return c.expired(); });
        // Noted before the future completes, since a listener may dispose of the clip at once and
        // disposal ignores clips that are not in this list.
        _handedOut.push_back(clip);
        result->complete(Value(std::static_pointer_cast<Object>(clip)));
    });
}

void BadgeFactory::disposeRibbonBadgeDisplayObject(const MovieClipPtr& clip) {
    if (!clip) return;
    // An expired entry locks to null and cannot match, because a null clip was turned away above.
    auto it = std::find_if(_handedOut.begin(), _handedOut.end(),
                           [&](const std::weak_ptr<MovieClip>& c) { return c.lock() == clip; });
    if (it == _handedOut.end()) return;
    // Erasing the entry makes a second disposal of the same clip do nothing.
    _handedOut.erase(it);
    stopAll(clip);
    if (auto* parent = clip->parent()) parent->removeChild(clip.get());
}

void BadgeFactory::withLibrary(const std::optional<std::string>& address, LibraryCallback done) {
    // Without an address the standard library is read from the package, never recorded.
    const std::string key = address.value_or(STANDARD_LIBRARY);
    if (auto it = _libraries.find(key); it != _libraries.end()) return done(it->second, {});
    const Guard alive = _lifetime.guard();
    readBytes(key, !address.has_value(), [this, alive, key, record = address.has_value(), done](
                                             const std::optional<std::string>& bytes, const std::string& error) {
        if (alive.expired()) return;
        // An empty error does not promise bytes: a loader may succeed without a byte array, and
        // instantiate() reports that case.
        if (!error.empty()) {
            Logger::debug("[Error] *** " + error);
            return done(nullptr, error);
        }
        // A read that overlapped another of the same address finds its library made.
        if (auto it = _libraries.find(key); it != _libraries.end()) return done(it->second, {});
        auto library = instantiate(key, bytes);
        if (!library) return done(nullptr, NO_LIBRARY);
        // Stored before the callback runs, so a request made from inside it finds the library in
        // memory.
        _libraries[key] = library;
        // The insert succeeds once per address, which keeps the labels from being recorded twice.
        if (record && _recorded.insert(key).second) recordLabels(key, *library);
        done(library, {});
    });
}

void BadgeFactory::readBytes(const std::string& address, bool fromPackage, BytesCallback done) {
    const bool web = isWebAddress(address);
    if (!web && !isPackageAddress(address)) return done(std::nullopt, std::string(NOT_FETCHED) + ": " + address);
    if (fromPackage || !web) return readFile(packageDirectory() + "/" + address, std::move(done));
    const auto stored = storedCopyPath(address);
    const auto s = storage();
    // A path exists only if storage was found, so the check of the path also covers the use of the
    // storage pointer.
    if (stored && largeCapacity() && s->existsAtPath(*stored)) return readFile(*stored, std::move(done));
    const Guard alive = _lifetime.guard();
    // The bytes are stored before the callback parses them. If they make no library, instantiate()
    // calls forget() and the stored copy goes; storing afterwards would leave the bad copy to be
    // read next time.
    fetch(address, [this, alive, address, done](const std::optional<std::string>& bytes, const std::string& error) {
        if (!alive.expired() && bytes && !bytes->empty() && largeCapacity())
            if (const auto path = storedCopyPath(address))
                if (const auto s = storage()) s->storeBytesAtPath(*path, IStorageManager::Bytes(bytes->begin(), bytes->end()));
        done(bytes, error);
    });
}

void BadgeFactory::readFile(const std::string& path, BytesCallback done) {
    BatchFileLoader* loader = localLoader();
    if (!loader) {
        // Without a loader the read blocks and the callback runs before this method returns.
        FileSystem::Failure failure;
        auto text = FileSystem::readFile(path, &failure);
        if (!text) return done(std::nullopt, path + ": " + failure.message);
        return done(text, {});
    }
    FileLoaderPtr load = loader->loadBinaryFile(path, FileLoader::FILESTREAM_ASYNC);
    if (!load) return done(std::nullopt, path + ": cannot be read");
    load->onResult([done](const Either& result) {
        if (result.isLeft()) return done(std::nullopt, result.getLeft().toText());
        auto bytes = result.getRight().as<ByteArray>();
        done(bytes ? std::optional<std::string>(bytes->toBinaryString()) : std::nullopt, {});
    });
}

void BadgeFactory::fetch(const std::string& address, BytesCallback done) {
    BatchFileLoader* loader = netLoader();
    if (!loader) return done(std::nullopt, address + ": no network loader");
    FileLoaderPtr load = loader->loadBinaryFile(address, FileLoader::URLSTREAM);
    if (!load) return done(std::nullopt, address + ": cannot be fetched");
    // The download is held to the same byte limit that is later passed to the library parser.
    load->setMaxContentLength(static_cast<std::int64_t>(_sources.limits.maxBytes));
    load->onResult([done](const Either& result) {
        if (result.isLeft()) return done(std::nullopt, result.getLeft().toText());
        auto bytes = result.getRight().as<ByteArray>();
        done(bytes ? std::optional<std::string>(bytes->toBinaryString()) : std::nullopt, {});
    });
}

std::shared_ptr<ClipLibrary> BadgeFactory::instantiate(const std::string& address, const std::optional<std::string>& bytes) {
    if (!bytes || bytes->empty()) {
        Logger::customError(ErrorType::ERROR_LOADING_BADGE,
                            "null or 0-length bytes passed to BadgeFactory.loadBytes() for url " + address);
        // Removes the stored copy too, so a later request fetches the address again instead of
        // rereading bytes that failed.
        forget(address);
        return nullptr;
    }
    auto loaded = ClipLibrary::fromBytes(*bytes, address, _sources.limits);
    if (!loaded.library) {
        Logger::customError(ErrorType::ERROR_LOADING_BADGE, "Error loading badge url: " + address + ": " + loaded.error);
        forget(address);
        return nullptr;
    }
    return loaded.library;
}

// Makes a throwaway instance just to read the frame labels of the badge clip. If two libraries
// share a label, the one recorded last supplies that badge. The instance is stopped before it is
// dropped.
void BadgeFactory::recordLabels(const std::string& address, ClipLibrary& library) {
    MovieClipPtr root = library.create(library.root());
    if (root->numChildren() > 0)
        if (auto clip = std::dynamic_pointer_cast<MovieClip>(root->getChildAt(0)))
            for (const FrameLabel& label : clip->currentLabels()) _addressOfBadge[label.name] = address;
    stopAll(root);
}

void BadgeFactory::forget(const std::string& address) {
    _libraries.erase(address);
    // Package files are no stored copies and stay in place; for them just the entry in memory
    // goes.
    if (!isWebAddress(address)) return;
    if (const auto path = storedCopyPath(address))
        if (const auto s = storage(); s && s->existsAtPath(*path)) s->removeAtPath(*path);
}

}  // namespace qx
