#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

#include "core/value/ClassName.h"

namespace qx::test {

// Registers test classes under class names for the time it lives. Whatever already holds one
// of those names (the real class, whose object file the test binary may link, or a stand-in of
// an outer scope) is taken out first and put back when the scope ends, so inside the scope the
// name is the stand-in's whatever is linked, and afterwards the registry is as it was.
//
//   ClassNameStandIns standIns;                       // a fixture member
//   standIns.add<TestHomeScreen>("HomeScreen", "home");
//   standIns.implements(typeid(TestHomeScreen), typeid(PvpListScreenStandIn));
//   standIns.remove("QuizScreen");                    // the name finds no class
class ClassNameStandIns {
public:
    ClassNameStandIns() = default;
    ClassNameStandIns(const ClassNameStandIns&) = delete;
    ClassNameStandIns& operator=(const ClassNameStandIns&) = delete;
    ~ClassNameStandIns() {
        for (auto it = _registered.rbegin(); it != _registered.rend(); ++it) ClassName::unregisterClass(**it);
        for (auto it = _taken.rbegin(); it != _taken.rend(); ++it) ClassName::putBack(*it);
    }

    // type under name (and package + "." + name), built by the factories given.
    void add(const std::type_info& type, const std::string& name, const std::string& package = "standIn",
             ClassName::Factory factory = nullptr, ClassName::ArgumentsFactory argumentsFactory = nullptr) {
        remove(name);
        remove(package + "." + name);
        // A type registered already (for good, or by an outer scope) gets its old names back later.
        if (ClassName::typeOf(ClassName::fullName(type)) == std::type_index(type)) remove(ClassName::fullName(type));
        ClassName::registerClass(type, name, package, std::move(factory));
        if (argumentsFactory) ClassName::registerArgumentsFactory(type, std::move(argumentsFactory));
        _registered.push_back(&type);
    }
    // T under name, built without arguments when it can be.
    template <class T>
    void add(const std::string& name, const std::string& package = "standIn") {
        if constexpr (std::is_base_of_v<Object, T>)
            add(typeid(T), name, package, detail::defaultFactory<T>());
        else
            add(typeid(T), name, package);
    }
    // T under name, built from the arguments an entry passes by factory.
    template <class T>
    void addWithArguments(const std::string& name, const std::string& package, ClassName::ArgumentsFactory factory) {
        add(typeid(T), name, package, detail::defaultFactory<T>(), std::move(factory));
    }
    // Records that type implements interfaceType (both registered in this scope or for good).
    void implements(const std::type_info& type, const std::type_info& interfaceType) {
        ClassName::registerInterface(type, interfaceType);
    }
    // Takes out the class registered under name, if any, until the scope ends: entries building
    // it find nothing.
    void remove(const std::string& name) {
        const auto type = ClassName::typeOf(name);
        if (!type) return;
        for (auto it = _registered.begin(); it != _registered.end(); ++it)
            if (std::type_index(**it) == *type) {
                // This scope's own stand-in: gone for good.
                ClassName::unregisterClass(**it);
                _registered.erase(it);
                return;
            }
        if (auto taken = ClassName::takeOut(name)) _taken.push_back(std::move(*taken));
    }

private:
    std::vector<const std::type_info*> _registered;
    std::vector<ClassName::Registration> _taken;
};

}  // namespace qx::test
