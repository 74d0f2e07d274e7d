#include "platform/display/InlineDrawing.h"

#include <QThreadPool>
#include <dlfcn.h>

namespace qx {

namespace {
thread_local int t_depth = 0;
}  // namespace

InlineDrawing::InlineDrawing() { ++t_depth; }
InlineDrawing::~InlineDrawing() { --t_depth; }
bool InlineDrawing::active() { return t_depth > 0; }

}  // namespace qx

// Qt's drawing code asks for the global pool through the dynamic linker, which finds this
// definition first (executables export their symbols): a thread drawing inline gets no pool,
// which Qt's drawing code takes as "do the work here", as it does while the pool is shut down.
// Every other caller gets Qt's own pool.
QThreadPool* QThreadPool::globalInstance() {
    if (qx::InlineDrawing::active()) return nullptr;
    using Instance = QThreadPool* (*)();
    static const auto qtInstance = reinterpret_cast<Instance>(dlsym(RTLD_NEXT, "_ZN11QThreadPool14globalInstanceEv"));
    return qtInstance ? qtInstance() : nullptr;
}
