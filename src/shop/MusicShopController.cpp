/*
 * Keeps the single catalogue controller, turns server playlist records into stored models and
 * answers lookups on them. A record is matched to its model by id, converted key by key and then
 * handed to the store, which the lookups read directly, so no second list of playlists is kept
 * here. Hidden playlists stay stored and are filtered out at lookup. The locale list of
 * international playlists is shared state outside the controller, and the class reset clears it
 * too.
 */
#include "shop/MusicShopController.h"

#include <cmath>
#include <cstdint>
#include <memory>

#include "app/GameServiceFactories.h"
#include "core/sdk/Store.h"
#include "core/sdk/Vono.h"
#include "platform/InstanceResets.h"
#include "server/SessionProxy.h"
#include "server/User.h"

namespace qx {

namespace {

std::unique_ptr<MusicShopController>& current() {
    static std::unique_ptr<MusicShopController> controller;
    return controller;
}

// The one locale list of the international playlists, made from the first one that takes it
// and kept for the whole run.
std::shared_ptr<const std::vector<std::string>>& internationalLocales() {
    static std::shared_ptr<const std::vector<std::string>> locales;
    return locales;
}

void resetClassState() {
    MusicShopController::resetInstance();
    // Models that already hold the list keep it; the next international playlist to take the
    // shared list makes a new one.
    internationalLocales().reset();
    MusicShopController::savePlaylistInDB = false;
}

const InstanceResets::Registration musicShopControllerResetRegistration(InstanceResets::Game, &resetClassState);

// The game object makes the controller with its other controllers at start-up.
const bool musicShopControllerRegistered [[maybe_unused]] = GameServiceFactories::registerFactory("musicShopController", [](Game&) {
    MusicShopController::instance();
    return GameServiceFactories::Made{};
});

std::vector<std::string> texts(const Value& list) {
    std::vector<std::string> out;
    if (const Value::List* items = list.asList()) {
        out.reserve(items->size());
        // A null item becomes empty text instead of being dropped, so it still counts in the size
        // that applyLocales tests. A value that is not a list gives an empty result.
        for (const Value& item : *items) out.push_back(item.isNull() ? std::string() : item.toText());
    }
    return out;
}

// A whole number as a 32-bit unsigned count wraps as the server's counts would.
Value asCount(const Value& v) {
    const double d = v.toNumber(0);
    // NaN and the infinities have no whole-number form, so they count as 0.
    if (!std::isfinite(d)) return Value(0);
    // The remainder is taken first so that the cast to 64 bits stays in range for huge numbers.
    // 4294967301 gives 5, and -1 gives 4294967295.
    return Value(static_cast<std::int64_t>(static_cast<std::uint32_t>(static_cast<std::int64_t>(std::trunc(std::fmod(d, 4294967296.0))))));
}

Value asText(const Value& v) { return Value(v.isNull() ? std::string() : v.toText()); }

// Each locale text loses its first "special-" (the record's own list is edited), then the
// model takes the shared list of the international playlists or its own.
void applyLocales(Playlist& playlist, const Value& record, bool isNew) {
    static constexpr std::string_view SPECIAL = "special-";
    Value list = record.get("locales");
    if (Value::List* items = list.asList())
        for (Value& item : *items)
            if (item.isText())
                if (const auto at = item.text().find(SPECIAL); at != std::string::npos) {
                    // Only the first match goes, wherever it stands: "special-de" becomes "de",
                    // "special-special-de" becomes "special-de".
                    std::string text = item.text();
                    text.erase(at, SPECIAL.size());
                    item = Value(std::move(text));
                }
    std::vector<std::string> own = texts(list);
    // A new international playlist with at most one locale keeps its own list, while one already
    // stored takes the shared list whatever its count. This reads the international flag, so that
    // must have been set from the record before.
    const bool shared = playlist.isInternational() && (!isNew || own.size() > 1);
    if (!shared) {
        playlist.setLocales(vono_sdk, std::make_shared<const std::vector<std::string>>(std::move(own)));
        return;
    }
    auto& locales = internationalLocales();
    // Once the shared list exists, the record's own locales are dropped: after a first list of
    // "us" and "de", a later playlist sent with "fr" and "it" also gets "us" and "de".
    if (!locales) locales = std::make_shared<const std::vector<std::string>>(std::move(own));
    playlist.setLocales(vono_sdk, locales);
}

}  // namespace

MusicShopController& MusicShopController::instance() {
    // The constructor is public for make_unique, but its private Token keeps other code from
    // calling it.
    if (!current()) current() = std::make_unique<MusicShopController>(Token());
    return *current();
}

void MusicShopController::resetInstance() { current().reset(); }

MusicShopController::MusicShopController(Token) { IMusicShopController::install(this); }

MusicShopController::~MusicShopController() {
    // Another controller may have been installed since; that one must stay in place.
    if (IMusicShopController::installed() == this) IMusicShopController::install(nullptr);
}

// --- Playlist records ---

PlaylistPtr MusicShopController::processPlaylistData(const Value& record) {
    Value idValue;
    if (record.has("genreId"))
        idValue = record.get("genreId");
    else if (record.has("id"))
        idValue = record.get("id");
    else
        return nullptr;
    const std::string id = idValue.isNull() ? std::string() : idValue.toText();

    Store& store = Vono::store();
    // A known playlist is changed in place, so whoever holds its pointer sees the new values.
    PlaylistPtr playlist = store.getModel<Playlist>(id);
    const bool isNew = !playlist;
    if (isNew) playlist = std::make_shared<Playlist>(id, true);

    // Record key, field, and the conversion to the field's type. "international" comes before
    // "locales", which reads it.
    static const struct {
        const char* key;
        const char* field;
        Value (*convert)(const Value&);
    } keys[] = {
        {"genreName", "_name", &asText},
        {"picUrl", "_picUrl", &asText},
        {"dynamicPicUrl", "_dynamicPicUrl", &asText},
        {"buyCount", "_buyCount", &asCount},
        {"basePrice", "_basePrice", [](const Value& v) { return Value(static_cast<std::int32_t>(v.toInt(0))); }},
        {"international", "_international", [](const Value& v) { return Value(v.toBool()); }},
        {"hidden", "_hidden", [](const Value& v) { return Value(v.toBool()); }},
        {"createdAt", "_releaseDate", &asText},
        {"displayTimestamp", "_displayTimestamp", [](const Value& v) { return Value(v.toNumber(std::nan(""))); }},
        {"hasMasteryRace", "_hasMasteryRace", [](const Value& v) { return Value(v.toBool()); }},
        {"hasJoinedMasteryRace", "_hasJoinedMasteryRace", [](const Value& v) { return Value(v.toBool()); }},
        {"isRerelease", "_reReleaseScheduled", [](const Value& v) { return Value(v.toBool()); }},
        {"description", "_description", [](const Value& v) { return v.isNull() ? Value() : asText(v); }},
    };
    // A key missing from the record leaves the field as it was, so a partial record updates only
    // what it carries.
    for (const auto& k : keys)
        if (record.has(k.key)) playlist->changeProperty(k.field, k.convert(record.get(k.key)));
    if (record.has("categories")) playlist->setCategories(vono_sdk, texts(record.get("categories")));
    if (record.has("locales")) applyLocales(*playlist, record, isNew);
    if (const Value& race = record.get("masteryRaceTimestamp"); race.isSet())
        playlist->changeProperty("_masteryRaceTimestamp", Value(static_cast<std::int32_t>(race.toInt(-1))));

    // Comes last, so the store receives the model with all its fields set; a new playlist enters
    // the store only here.
    store.updateModel(playlist, false, savePlaylistInDB);
    return playlist;
}

// --- Lookups ---

std::vector<PlaylistPtr> MusicShopController::getAllPlaylists(bool includeHidden) const {
    std::vector<PlaylistPtr> all = Vono::store().getModelsOfType<Playlist>();
    // Erases from the local vector only; the hidden models remain in the store.
    if (!includeHidden) std::erase_if(all, [](const PlaylistPtr& p) { return p->hidden(); });
    return all;
}

PlaylistPtr MusicShopController::getPlaylistById(const std::string& id) const {
    PlaylistPtr playlist = getPlaylistByIdIncludeHidden(id);
    // A hidden playlist gives the same null as an unknown id; callers that must tell them apart
    // use the other lookup.
    return playlist && !playlist->hidden() ? playlist : nullptr;
}

PlaylistPtr MusicShopController::getPlaylistByIdIncludeHidden(const std::string& id) const {
    return Vono::store().getModel<Playlist>(id);
}

bool MusicShopController::isPlaylistShoppable(const std::string& id) const { return getPlaylistById(id) != nullptr; }

bool MusicShopController::isPlaylistSaveable(const std::string& id) const {
    // With no session or no user, ownership is left out and only shoppability decides. An owned
    // playlist can be saved even when it is hidden.
    const std::shared_ptr<User> user = SessionProxy::exists() ? SessionProxy::instance().currentUser() : nullptr;
    return (user && user->isOwningGenreId(id)) || isPlaylistShoppable(id);
}

void MusicShopController::setTryForFree(const Playlist& playlist, bool flag) {
    // The argument serves only for its id, as it may be another object than the stored one. Hidden
    // playlists are reached too, and an unknown id changes nothing.
    if (PlaylistPtr stored = getPlaylistByIdIncludeHidden(playlist.getId())) stored->tryForFree = flag;
}

}  // namespace qx
