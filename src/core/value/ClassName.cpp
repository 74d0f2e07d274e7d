/*
 * Keeps one process-wide registry that maps types to names and factories, and names back to types.
 * create() goes from a name to a type and on to its Entry, while shortName() and fullName() start
 * from the type and fall back to the demangled C++ name. Every name in byName must point at a type
 * that has an Entry, so the functions that remove a class clear both maps. Interface records are
 * separate and need no registered class.
 */
#include "core/value/ClassName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <set>
#include <typeindex>
#include <unordered_map>

namespace qx {

namespace {

struct Entry {
    std::string shortName;
    std::string fullName;
    ClassName::Factory factory;
    ClassName::ArgumentsFactory argumentsFactory;
};

// A name belongs to one type at a time: the latest registration takes it. The earlier class still
// has it in its Entry, which lets unregisterClass() hand it back.
struct Registry {
    std::unordered_map<std::type_index, Entry> byType;
    std::map<std::string, std::type_index> byName;
    std::set<std::pair<std::type_index, std::type_index>> interfaces;
};

// The function-local static is built on first use, so registrations that run while other source
// files' statics initialise find it ready in whatever order they come.
Registry& registry() {
    static Registry r;
    return r;
}

std::string stripNamespaces(const std::string& name) {
    // "qx::Foo<qx::Bar>" -> "Foo<qx::Bar>": cut at the last "::" outside template arguments.
    int depth = 0;
    std::size_t cut = 0;
    // Adding 1 to i, rather than taking 1 from size(), keeps an empty name from wrapping round. In
    // "qx::Foo<qx::Bar>" the colons at index 2 set cut to 4; those inside the angle brackets are
    // at depth 1 and are skipped.
    for (std::size_t i = 0; i + 1 < name.size(); ++i) {
        const char c = name[i];
        if (c == '<') ++depth;
        else if (c == '>') --depth;
        else if (depth == 0 && c == ':' && name[i + 1] == ':') cut = i + 2;
    }
    return name.substr(cut);
}

}  // namespace

std::string ClassName::demangle(std::type_index type) {
    int status = 0;
    // __cxa_demangle allocates its result with malloc, so it has to be released with free.
    std::unique_ptr<char, void (*)(void*)> out(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && out ? std::string(out.get()) : std::string(type.name());
}

std::string ClassName::shortName(std::type_index type) {
    auto& r = registry();
    if (auto it = r.byType.find(type); it != r.byType.end()) return it->second.shortName;
    return stripNamespaces(demangle(type));
}

std::string ClassName::fullName(std::type_index type) {
    auto& r = registry();
    if (auto it = r.byType.find(type); it != r.byType.end()) return it->second.fullName;
    return demangle(type);
}

bool ClassName::registerClass(const std::type_info& type, std::string shortName, std::string package, Factory factory) {
    auto& r = registry();
    std::string full = package.empty() ? shortName : package + "." + shortName;
    // Both maps need the strings, so the names are copied here and moved into the entry only
    // afterwards. With an empty package the two names are the same key.
    r.byName.insert_or_assign(shortName, std::type_index(type));
    r.byName.insert_or_assign(full, std::type_index(type));
    // Registering a type again reuses its entry: names and plain factory are replaced, but an
    // arguments factory set earlier stays.
    auto& entry = r.byType[std::type_index(type)];
    entry.shortName = std::move(shortName);
    entry.fullName = std::move(full);
    entry.factory = std::move(factory);
    return true;
}

bool ClassName::registerArgumentsFactory(const std::type_info& type, ArgumentsFactory factory) {
    auto& r = registry();
    auto it = r.byType.find(std::type_index(type));
    if (it == r.byType.end()) return false;
    it->second.argumentsFactory = std::move(factory);
    return true;
}

ObjectPtr ClassName::create(const std::string& name, const std::vector<Value>& arguments) {
    auto& r = registry();
    auto it = r.byName.find(name);
    if (it == r.byName.end()) return nullptr;
    const auto& entry = r.byType.at(it->second);
    // An arguments factory is used even for an empty list, unlike in create(name), which only
    // tries the plain factory.
    if (entry.argumentsFactory) return entry.argumentsFactory(arguments);
    return arguments.empty() && entry.factory ? entry.factory() : nullptr;
}

ObjectPtr ClassName::create(const std::string& name) {
    auto& r = registry();
    auto it = r.byName.find(name);
    if (it == r.byName.end()) return nullptr;
    const auto& entry = r.byType.at(it->second);
    return entry.factory ? entry.factory() : nullptr;
}

void ClassName::unregisterClass(const std::type_info& type) {
    auto& r = registry();
    const std::type_index gone(type);
    // The entry goes first, so that the search below for another owner of a name cannot find the
    // class being removed.
    if (r.byType.erase(gone) == 0) return;
    for (auto it = r.byName.begin(); it != r.byName.end();) {
        if (it->second != gone) {
            ++it;
            continue;
        }
        // Copied because erasing the node destroys its key. Inserting the name again is fine
        // during the loop, since std::map iterators stay valid.
        const std::string name = it->first;
        it = r.byName.erase(it);
        for (const auto& [other, entry] : r.byType)
            if (entry.shortName == name || entry.fullName == name) {
                r.byName.insert_or_assign(name, other);
                break;
            }
    }
    for (auto it = r.interfaces.begin(); it != r.interfaces.end();)
        it = it->first == gone || it->second == gone ? r.interfaces.erase(it) : std::next(it);
}

std::optional<ClassName::Registration> ClassName::takeOut(const std::string& name) {
    auto& r = registry();
    auto named = r.byName.find(name);
    if (named == r.byName.end()) return std::nullopt;
    // A copy, not a reference, because the name's node is erased below while the type is still
    // needed.
    const std::type_index type = named->second;
    auto entry = r.byType.find(type);
    Registration taken{type, entry->second.shortName, entry->second.fullName, entry->second.factory,
                       entry->second.argumentsFactory, {}};
    // The records are copied but stay in the registry, so a check by type_info still succeeds
    // while the class is out. putBack() inserts them into a set, where duplicates have no effect.
    for (const auto& record : r.interfaces)
        if (record.first == type || record.second == type) taken.interfaces.push_back(record);
    r.byType.erase(entry);
    // Names that the class had taken from another one are dropped here, not handed back as in
    // unregisterClass().
    for (auto it = r.byName.begin(); it != r.byName.end();) it = it->second == type ? r.byName.erase(it) : std::next(it);
    return taken;
}

// Takes both names back from whichever class has claimed them in the meantime.
void ClassName::putBack(const Registration& registration) {
    auto& r = registry();
    r.byType.insert_or_assign(registration.type, Entry{registration.shortName, registration.fullName,
                                                       registration.factory, registration.argumentsFactory});
    r.byName.insert_or_assign(registration.shortName, registration.type);
    r.byName.insert_or_assign(registration.fullName, registration.type);
    r.interfaces.insert(registration.interfaces.begin(), registration.interfaces.end());
}

bool ClassName::isRegistered(const std::string& name) { return registry().byName.count(name) > 0; }

std::optional<std::type_index> ClassName::typeOf(const std::string& name) {
    auto& r = registry();
    if (auto it = r.byName.find(name); it != r.byName.end()) return it->second;
    return std::nullopt;
}

bool ClassName::registerInterface(const std::type_info& type, const std::type_info& interfaceType) {
    registry().interfaces.emplace(std::type_index(type), std::type_index(interfaceType));
    return true;
}

// Looks up the exact pair only: an interface's own base interfaces count only if they were
// recorded for the type as well.
bool ClassName::implements(const std::type_info& type, const std::type_info& interfaceType) {
    return type == interfaceType || registry().interfaces.count({std::type_index(type), std::type_index(interfaceType)}) > 0;
}

bool ClassName::implements(const std::type_info& type, const std::string& name) {
    return implements(std::type_index(type), name);
}

bool ClassName::implements(std::type_index type, const std::string& name) {
    // An unknown name gives no type, and so false.
    const auto named = typeOf(name);
    return named && (type == *named || registry().interfaces.count({type, *named}) > 0);
}

}  // namespace qx
