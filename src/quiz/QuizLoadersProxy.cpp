/*
 * Keeps one process-wide list of round loaders in a function-local static pointer that instance()
 * fills on demand. The start-up factory makes the proxy early and gives the game object hooks to
 * purge it and to count its listeners. Loaders stay in insertion order and are found by id with a
 * linear search. Taking a loader out leaves it running, while a purge cleans up the ones still
 * listed.
 */
#include "quiz/QuizLoadersProxy.h"

#include <algorithm>
#include <memory>

#include "app/GameServiceFactories.h"
#include "platform/InstanceResets.h"

namespace qx {

namespace {

std::unique_ptr<QuizLoadersProxy>& proxy() {
    static std::unique_ptr<QuizLoadersProxy> p;
    return p;
}

const InstanceResets::Registration quizLoadersProxyResetRegistration(InstanceResets::Game, &QuizLoadersProxy::resetInstance);

// The game object makes the proxy at start-up and purges it on the way home and at logout.
const bool quizLoadersProxyRegistered [[maybe_unused]] = GameServiceFactories::registerFactory("quizLoaderProxy", [](Game&) {
    QuizLoadersProxy::instance();
    GameServiceFactories::Made made;
    // Both hooks look the proxy up when they run instead of capturing a reference, so they stay
    // valid after resetInstance; a call after a reset makes a new, empty proxy.
    made.purge = [] { QuizLoadersProxy::instance().purge(); };
    made.listenerCount = [] { return QuizLoadersProxy::instance().getCount(); };
    return made;
});

}  // namespace

QuizLoadersProxy& QuizLoadersProxy::instance() {
    auto& p = proxy();
    if (!p) p = std::make_unique<QuizLoadersProxy>(Token());
    return *p;
}

void QuizLoadersProxy::resetInstance() { proxy().reset(); }

void QuizLoadersProxy::addLoader(QuizLoaderPtr loader) {
    // Null is dropped here because the searches below dereference every entry without a check.
    if (loader) _loaders.push_back(std::move(loader));
}

QuizLoaderPtr QuizLoadersProxy::getLoader(const std::optional<std::string>& loaderId) const {
    if (!loaderId) return nullptr;
    const auto it = std::find_if(_loaders.begin(), _loaders.end(),
                                 [&](const QuizLoaderPtr& loader) { return loader->id() == *loaderId; });
    // The loader stays in the list; the caller gets shared ownership of it.
    return it == _loaders.end() ? nullptr : *it;
}

void QuizLoadersProxy::removeLoader(const std::string& loaderId) {
    const auto it = std::find_if(_loaders.begin(), _loaders.end(),
                                 [&](const QuizLoaderPtr& loader) { return loader->id() == loaderId; });
    // Only one entry goes: with two loaders of id "a", the second becomes the one getLoader("a")
    // returns. An unknown id changes nothing.
    if (it != _loaders.end()) _loaders.erase(it);
}

void QuizLoadersProxy::purge() {
    AbstractProxy::purge();
    // The list is emptied before the first cleanUp, so code reached from a cleanUp finds no old
    // loaders and cannot disturb this loop by adding or removing one.
    const std::vector<QuizLoaderPtr> loaders = std::exchange(_loaders, {});
    for (const QuizLoaderPtr& loader : loaders) loader->cleanUp();
}

Value QuizLoadersProxy::getAttr(const std::string& key) const {
    if (key != "_loaders") return Value();
    Value list = Value::list();
    // The list is built anew on each read, so changing it leaves _loaders alone, but its entries
    // are the same loader objects.
    for (const QuizLoaderPtr& loader : _loaders) list.push(Value(std::static_pointer_cast<Object>(loader)));
    return list;
}

}  // namespace qx
