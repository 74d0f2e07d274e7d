#pragma once

#include <string>
#include <vector>

#include "platform/display/Rectangle.h"

namespace qx {
class DisplayObject;
class TextField;
}  // namespace qx

namespace qx::test {

// The check of a screen's texts by the laid-out bounds in its display tree: no text drawn
// outside its field or cut by the window it shows in, no text over another text, no drawing
// laid over a text.
//
//     for (const std::string& fault : textLayoutFaults(*screen)) ADD_FAILURE() << fault;
//
// Only what shows counts: hidden and fully transparent objects and what serves as a mask are
// left out, and every text and drawing is cut to the scroll windows and masks above it and to
// the stage. Where bounds meet, the tree is drawn there once with and once without the upper
// or lower object, so that what draws nothing there (a fill of alpha 0, the clear part of a
// picture) or lies under something opaque does not count. Each text's ink is judged in such
// pictures of the region around its lines, at the stage's pixels.

// A text field as the stage shows it, in the coordinates of the tree's root (the stage).
struct ShownText {
    const TextField* field = nullptr;
    // Its names from the checked object down, dotted ("[2]" for a child without a name).
    std::string path;
    std::string text;
    // The field's box.
    Rectangle box;
    // What the windows, masks and stage above it leave of the root's plane.
    Rectangle window;
    // The same without the stage's edges: where it would show on a larger screen.
    Rectangle beyondStage;
    // How far the list it is in can still scroll its content up and to the left.
    double scrollableDown = 0;
    double scrollableRight = 0;
    // Its laid-out lines (each line's text, as high as its ascent and descent).
    std::vector<Rectangle> lines;
    // Its place in drawing order among everything below the checked object.
    int order = 0;
};

// How far bounds may go before they count, in stage pixels: lines past their box, and the
// height that a line shares with another or with a drawing over the height of the smaller line
// (none: lines that touch count).
struct TextLayoutTolerance {
    double spill = 1;
    double overlapShare = 0;
    // The width that a line must share.
    double overlapWidth = 2;
    // A text shrunk from its style's size reads down to this share of it, and never below text
    // of this many points on the device (nor below its style's own size when that is smaller).
    double shrinkShare = 0.6;
    double smallestPoints = 11;
    // A text shrunk under this share of its style's size shows smaller: a fault where the room
    // beside it holds it at its style's size.
    double besideRoomShare = 0.9;
    // A text shrunk under this share of what its twin beside it draws at (a text of the same
    // name and style in the same row, or in a button stacked on its own: the other button's
    // label) shows smaller than its pair.
    double twinShrinkShare = 0.75;
    // The share of a button's drawn pixels that a drawing from outside it must cover to count.
    double buttonCoveredShare = 0.1;
    // A text shrunk under this share of what its peers (its name in the sibling parts of one
    // list, built from one clip) draw at their style's size stands out: a fault.
    double peerShare = 0.9;
};

// The texts below root (root included) that show something: visible, not transparent, with a
// character that is not a space, and whose box shows inside its window; in drawing order.
std::vector<ShownText> shownTexts(const DisplayObject& root);

// Each text with a character that neither its font nor that font's fallbacks draw (an empty
// box on screen), each text whose lines go past its box, each text whose lines the top or left edge of its
// window cuts (a list resting at its start cuts nothing there; its bottom and right edges cut
// what is still to scroll into view), each two texts whose lines cover each other where both
// show, each text of more lines than one whose last line comes nearer to the first line of a
// text under it than its own lines stand apart and a quarter of a line (a title grown to two
// lines on its subtitle), each text over which something later in drawing order (a shape, a
// picture) draws (a thin line through the middle of its ink, both as laid out before any window cuts them, strikes it
// out: an old price), each text whose lines touch or cross the edge of a drawing above or
// below them (what holds a line's ink below it is its background: a button's, a pill's), each
// text that a layout shrank below the readable (tolerance.shrinkShare of its style's size, never below
// tolerance.smallestPoints on the device), each one-line text that a layout shrank so that it
// shows smaller (tolerance.besideRoomShare) though the room beside it up to the next thing in its
// line would hold it at its style's size, each text that a layout shrank under
// tolerance.twinShrinkShare of what its twin in the same row draws at (the same name and style:
// the label of the button beside it, or of the button stacked right over or under its own), each button (a sprite in button mode) that a drawing
// from outside it and across its edge covers in good part (tolerance.buttonCoveredShare of what
// it draws), and each text that a face of its drawn layout (each glyph run's, by the face's own
// weight) draws in another weight than its style asks of the app's font table where the machine
// has that weight, and each text with a line that ends inside a word of a script that breaks
// only between words (Latin, Greek, Cyrillic: its last letter or digit and the next line's first)
// or at the hyphen of a word (a letter on each side) that a line of its field holds whole, or
// in a figure whose unit starts the next line (a word of up to 3 letters, or up to 4 and a full
// stop: "23 | sa"),
// and each text whose ink (the pixels it changes) comes within a margin (2 points of the device,
// less for a small text) of an edge in a picture of the tree without it, where the colour
// changes by more than a gradient does from a pixel to the next: "ink on an edge" where the
// edge is of something under it (a ring drawn inside a picture, the outline of the pill it runs
// out of), "ink touches a neighbour" where it is a drawing beside it (an icon, a coin); its own
// background, the region of one colour under most of its ink, holds it with the margin (a text
// that meets something by the bounds above is a fault of those already; an icon laid over a
// word of the text in its place, a coin over its price's token, is such a neighbour, not a
// drawing over the text), each text whose ink comes within that margin of the stage's left or
// right edge while its lines stay inside the stage, each text whose figure after such an icon (a
// price, a count) a line break parts from it, and each text shrunk under tolerance.peerShare of a
// peer at its style's size (a field of its name in a sibling part of one list, the parts built
// from one clip: a settings row's title), each one-line text cut with "..." (its line filling
// its box) where the room beside its box in its line, up to the next text or drawing there, would
// show a letter more of it (both sides alike for a centred one: a title cut in a bar that leaves
// it room), each one-line text set from the right shrunk so (under tolerance.besideRoomShare)
// though the room left of it holds it at its style's size (a row's value beside its label), each
// one-line text set from the left shrunk so between what stands left and right of it in its
// line, farther from the left one than from the right one, where its line a tenth larger fits
// between them keeping its right gap (half a line at least) from both, unless something within
// two of its lines over or under it starts where it does (a pack's amount far past its
// picture), each one-line text set from its centre in a header strip (a bar across the top of its window)
// shrunk under tolerance.besideRoomShare of its style's size though the strip's room beside it,
// up to the ink of the next thing in its line on each side (a back arrow), holds it at
// 1 / besideRoomShare of that or more, and each such text whose ink comes within half its letters'
// size of the ink of the next thing in its line (a title pressed against the back arrow: its ink
// touches a neighbour), and each left-aligned text wrapped onto more lines though
// the room beside its lines (up to the next thing right of them, less two lines' height) holds it
// on one line, each centred text wrapped onto more lines though the room beside its lines (up to
// the next thing on each side, or its background's edge, less a line's height each side) holds it
// on one line, each centred or left-aligned text whose last line holds one word alone (under 0.4
// of its widest line) where the line above could give it a word at the same number of lines, and
// each text with a line break between two Han ideographs that leaves one of them alone beside a
// mark or another script (a two-character word parted where the break could move one character)
// or parts an ordinal from its numeral or measure word, and each text whose ink stands nearer to
// the top or bottom edge of its own background (a pill, a box under it) than half its letters'
// size (a small share for one line in a pill made for it; what its window cuts aside): two lines
// in a pill made for one, a title on its box's top edge, as one line each: what, the text, its
// path and the bounds. A drawing above across the whole width of the text's window (a bar that
// a list scrolls under, a popup's dimming) does not count.
std::vector<std::string> textLayoutFaults(const DisplayObject& root, const TextLayoutTolerance& tolerance = {});

// The part of the stage where the current device profile shows content that a player can read
// and touch: the stage less the profile's safe-area insets (a notch, a home indicator).
Rectangle safeAreaOf(const DisplayObject& root);

// Each text whose drawn lines, and each button (a sprite in button mode) whose shown bounds,
// reach outside the safe area (the screen's edges included) by more than the spill, as one line
// each: what, the text or button, its path and the bounds. Only what shows on the stage counts,
// cut by the windows and masks above it, as for textLayoutFaults; what a list can still scroll
// up or left into the safe area does not count below or right of it, nor does a button across
// the whole width or height of the stage (a background that takes taps). And each rule (a drawing
// many times wider than high, a divider) that the left or right side of its window (the
// stage, a list, a mask) cuts while its other end shows inside it: one line run off the screen.
// And each small drawing (an icon of a bar, less than half the stage each way, not part of a
// button) that the stage's left, right or top edge cuts where nothing scrolls it into view: past
// the edge, or laid against it with only part of its side on the edge's last pixels (a round
// rim); a straight side along the edge (a tab) is set there. And each such drawing that the
// right side of its list's window cuts so, where that side lies inside the stage (rows wider
// than the window that shows them).
std::vector<std::string> safeAreaFaults(const DisplayObject& root, const Rectangle& safeArea,
                                        const TextLayoutTolerance& tolerance = {});

// Each button named (by the end of its path) that does not show whole where it rests: a
// window or mask above it or the safe area's edge cuts it, even where its list could scroll it
// into view (the screen's call to act, which a player sees whole at once), or none such shows.
std::vector<std::string> cutButtonFaults(const DisplayObject& root, const Rectangle& safeArea,
                                         const std::vector<std::string>& names, const TextLayoutTolerance& tolerance = {});

// Each text named (by the end of its path) whose drawn lines do not show whole where it rests:
// a window or mask above it, the safe area's edge or a bar drawn across its window's end (a tab
// bar over a list's last rows) cuts one, even where its list could scroll it into view (the terms
// under a call to act, which a player reads with its button), or none such shows; or whose last
// line stands against such a bar (over the end or right below it), nearer to it than its letters'
// size.
std::vector<std::string> cutTextFaults(const DisplayObject& root, const Rectangle& safeArea,
                                       const std::vector<std::string>& names, const TextLayoutTolerance& tolerance = {});

}  // namespace qx::test
