#pragma once

namespace qx {

// Qt's painting and font services need a GUI application object. The app makes one (see
// Application); tests, benchmarks and tools that draw without it get one made on first use.
class GuiRuntime {
public:
    // Makes sure a GUI application object exists; does nothing when one does.
    static void ensure();
};

}  // namespace qx
