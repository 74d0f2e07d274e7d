#pragma once

#include <functional>
#include <optional>
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

#include "core/value/Value.h"
#include "platform/Object.h"

namespace qx {

// Run-time class names: every system class has a short name ("PvpMachine") and a full name
// ("pvp.PvpMachine"). Classes registered with QX_REGISTER_CLASS use the registered names and can
// be created by name; any other class gets its readable C++ name (never a mangled one).
class ClassName {
public:
    using Factory = std::function<ObjectPtr()>;
    // Makes an instance from the arguments a caller passes by name (screens and popups built by
    // the screen manager: the order and meaning of the arguments are the class's own).
    using ArgumentsFactory = std::function<ObjectPtr(const std::vector<Value>& arguments)>;

    static std::string shortName(const std::type_info& type) { return shortName(std::type_index(type)); }
    static std::string fullName(const std::type_info& type) { return fullName(std::type_index(type)); }
    static std::string shortName(std::type_index type);
    static std::string fullName(std::type_index type);
    // The names of an object's own (most derived) class.
    template <class T>
    static std::string shortName(const T& object) { return shortName(typeid(object)); }
    template <class T>
    static std::string fullName(const T& object) { return fullName(typeid(object)); }
    template <class T>
    static std::string shortNameOf() { return shortName(typeid(T)); }
    template <class T>
    static std::string fullNameOf() { return fullName(typeid(T)); }

    // Registers a class under a package ("pvp"); the full name is package + "." + short name.
    static bool registerClass(const std::type_info& type, std::string shortName, std::string package,
                              Factory factory = nullptr);
    // A new instance of the class registered under a short or full name; null when unknown or
    // not creatable.
    static ObjectPtr create(const std::string& name);
    // Gives a registered class a factory taking arguments (it replaces an earlier one); false
    // when the class is not registered.
    static bool registerArgumentsFactory(const std::type_info& type, ArgumentsFactory factory);
    // A new instance made with the arguments: by the class's arguments factory, else, without
    // arguments, by its plain factory; null when unknown or not creatable that way.
    static ObjectPtr create(const std::string& name, const std::vector<Value>& arguments);
    // Forgets a class: its names, factories and recorded interfaces. A name that the class had
    // taken over from another registered class goes back to that class (tests register stand-ins
    // under real names for a while this way).
    static void unregisterClass(const std::type_info& type);
    // One class's registration taken out of the registry for a while: its names, factories and
    // the interface records that name it.
    struct Registration {
        std::type_index type;
        std::string shortName;
        std::string fullName;
        Factory factory;
        ArgumentsFactory argumentsFactory;
        std::vector<std::pair<std::type_index, std::type_index>> interfaces;
    };
    // Takes out the class registered under a short or full name: neither of its names finds it
    // until it is put back. None when no class has that name.
    static std::optional<Registration> takeOut(const std::string& name);
    // Registers a taken-out class again as it was; its names point at it again.
    static void putBack(const Registration& registration);
    // Whether a class is registered under that short or full name.
    static bool isRegistered(const std::string& name);
    // The class registered under a short or full name.
    static std::optional<std::type_index> typeOf(const std::string& name);

    // Records that a class implements an interface (see QX_REGISTER_INTERFACE).
    static bool registerInterface(const std::type_info& type, const std::type_info& interfaceType);
    // Whether the class was recorded as implementing the interface, or is the interface itself.
    static bool implements(const std::type_info& type, const std::type_info& interfaceType);
    // Whether the class is the class or interface registered under a short or full name, or was
    // recorded as implementing it; lets lower code ask about higher classes by name.
    static bool implements(const std::type_info& type, const std::string& name);
    static bool implements(std::type_index type, const std::string& name);
    // The same for the class of object.
    template <class T, std::enable_if_t<!std::is_same_v<T, std::type_info> && !std::is_same_v<T, std::type_index>, int> = 0>
    static bool implements(const T& object, const std::string& name) {
        return implements(typeid(object), name);
    }

    // The readable C++ name of a type ("qx::PvpMachine").
    static std::string demangle(const std::type_info& type) { return demangle(std::type_index(type)); }
    static std::string demangle(std::type_index type);
};

namespace detail {
template <class T>
ClassName::Factory defaultFactory() {
    if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
        return [] { return std::static_pointer_cast<Object>(std::make_shared<T>()); };
    else
        return nullptr;
}
}  // namespace detail

}  // namespace qx

// Registers a class (written in a .cpp, at namespace scope outside any namespace).
#define QX_REGISTER_CLASS(Type, package)                                                       \
    static const bool qx_registered_##Type [[maybe_unused]] = ::qx::ClassName::registerClass( \
        typeid(::qx::Type), #Type, package, ::qx::detail::defaultFactory<::qx::Type>())

// Registers a class that is built with arguments (in a .cpp, outside any namespace):
//   QX_REGISTER_CLASS_WITH_ARGUMENTS(AchievementNotification, "profile",
//       [](const std::vector<qx::Value>& a) { return std::make_shared<qx::AchievementNotification>(...); });
#define QX_REGISTER_CLASS_WITH_ARGUMENTS(Type, package, factory)                                          \
    static const bool qx_registered_##Type [[maybe_unused]] =                                             \
        ::qx::ClassName::registerClass(typeid(::qx::Type), #Type, package,                               \
                                       ::qx::detail::defaultFactory<::qx::Type>()) &&                    \
        ::qx::ClassName::registerArgumentsFactory(typeid(::qx::Type), factory)

// Records that a class implements an interface (in a .cpp, outside any namespace); the compiler
// checks that it does.
#define QX_REGISTER_INTERFACE(Type, Interface)                                                         \
    static_assert(std::is_base_of_v<::qx::Interface, ::qx::Type>, #Type " does not implement " #Interface); \
    static const bool qx_implements_##Type##_##Interface [[maybe_unused]] =                             \
        ::qx::ClassName::registerInterface(typeid(::qx::Type), typeid(::qx::Interface))
