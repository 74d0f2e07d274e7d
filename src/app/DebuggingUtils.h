#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace qx {

class DisplayObject;
class DisplayObjectContainer;

// Aids for investigating a layout (a dump of playing clips, a position panel, guide lines, a
// key-driven mover) and the identity text a screen puts in front of its own debug log lines.
// The traces are debug log lines.
class DebuggingUtils {
public:
    DebuggingUtils() = delete;

    // For every playing movie clip in the object's subtree, one trace of the prefix, the object,
    // its name, visibility, opacity and playing flag; each level down adds "-" to the prefix.
    static void showHierarchy(const std::shared_ptr<DisplayObject>& object, const std::string& prefix = "");
    // A panel at the stage's top-left corner: the stage's size, the object's class name,
    // position and size.
    static void showPosition(const std::shared_ptr<DisplayObject>& object);
    // A filled rectangle added to the container.
    static void addRectangle(DisplayObjectContainer& container, int x, int y, int width, int height,
                             std::uint32_t color = 0x000000, double alpha = 1);
    // A 1 px line from (x0, y0) to (x1, y1) added to the container.
    static void addLine(DisplayObjectContainer& container, int x0, int y0, int x1, int y1,
                        std::uint32_t color = 0x000000, double alpha = 1);
    // Four guide lines on the stage along the edges of the object's box (its size times the UI
    // scale ratio), each running GUIDE_OVERRUN px beyond the box at both ends.
    static void showLines(const std::shared_ptr<DisplayObject>& object);
    // From now on (while the object lives), each arrow key moves it by 10 px, by 1 px with
    // shift held, and traces the position after any key.
    static void move(const std::shared_ptr<DisplayObject>& object);

    static constexpr int GUIDE_OVERRUN = 1000;

    // The object's text form, an at sign and an identifier of the instance (its address): the
    // same for one instance, different between live instances.
    template <class T>
    static std::string getObjectHash(const T& object) {
        return objectHash(describe(object), &object);
    }

    // Forgets every mover (tests).
    static void resetInstance();

private:
    template <class T>
    static std::string describe(const T&) {
        return "[object]";
    }
    static std::string objectHash(const std::string& text, const void* address);
};

}  // namespace qx
