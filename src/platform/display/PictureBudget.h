#pragma once

#include <cstddef>
#include <cstdint>

namespace qx {

// The memory that the renderer's kept pictures take together (the pictures of text fields,
// vector drawings, scaled bitmaps and layers). When a new picture would take more than the
// limit, the pictures drawn least recently are dropped; they are drawn again when they show.
// The limit follows the screen: SCREENS screens' worth of pixels.
class PictureBudget {
public:
    // A kept picture's place in the budget, from the time it is kept until it is dropped or its
    // owner goes.
    class Entry {
    public:
        Entry() = default;
        Entry(const Entry&) = delete;
        Entry& operator=(const Entry&) = delete;
        virtual ~Entry();

        // Whether its picture is counted.
        bool kept() const { return _budget != nullptr; }

    protected:
        // Drops the picture: the budget needs its memory.
        virtual void dropPicture() = 0;

    private:
        friend class PictureBudget;
        PictureBudget* _budget = nullptr;
        Entry* _newer = nullptr;
        Entry* _older = nullptr;
        std::size_t _bytes = 0;
    };

    // Screens' worth of pixels that kept pictures may take.
    static constexpr int SCREENS = 4;

    // The renderer's budget, its limit set for the current device's screen.
    static PictureBudget& instance();

    PictureBudget();
    ~PictureBudget();
    PictureBudget(const PictureBudget&) = delete;
    PictureBudget& operator=(const PictureBudget&) = delete;

    // The most bytes that kept pictures take.
    std::size_t limit() const { return _limit; }
    // Sets the limit, dropping the oldest pictures beyond it.
    void setLimit(std::size_t bytes);
    // Sets the limit for a screen of that many pixels.
    void setScreenPixels(std::int64_t pixels);
    // The bytes the kept pictures take now, and how many there are.
    std::size_t used() const { return _used; }
    int count() const { return _count; }

    // Counts a picture of that many bytes as drawn now, dropping the oldest others that no
    // longer fit; false, and nothing counted, when it alone passes the limit.
    bool keep(Entry& entry, std::size_t bytes);
    // Marks a kept picture as drawn now.
    void touch(Entry& entry);
    // Stops counting a picture (its owner dropped it).
    void forget(Entry& entry);

private:
    void unlink(Entry& entry);
    void dropDownTo(std::size_t bytes);

    std::size_t _limit;
    std::size_t _used = 0;
    int _count = 0;
    Entry* _newest = nullptr;
    Entry* _oldest = nullptr;
};

}  // namespace qx
