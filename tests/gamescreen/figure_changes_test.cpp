// SPDX-License-Identifier: GPL-2.0-or-later
// Redrawing only the figures that changed between two drawings: the boxes of
// the figures without a partner, merged where they overlap, drawn anew must
// give the picture of the whole redraw, on random drawings with few and with
// many changes.
#include "graphics/area_redraw.h"
#include "graphics/masked_picture.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace vallorn {
namespace {

// No body colour handed to makeFigure equals either of these two, so its holes and key pixels
// stand apart from the body. The figures need both, because a redraw has to bring back what shows
// through a hole as well as what a body covers.
const Rgb kTransparent{255, 0, 255};
const Rgb kKey{0, 255, 0};

// A figure of the given size with a hole, a few key pixels and the figure
// rule's transparent and key corner.
MaskedPicture makeFigure(int width, int height, Rgb body) {
    // The order of painting counts: the hole goes over the key pixels, and the two corner pixels
    // come last so that nothing overwrites them. The column (y * 7) % width stays inside the
    // sprite at any height, but the corner needs a width of at least 2.
    Bitmap sprite(width, height, body);
    for (int y = 0; y < height; y += 4)
        sprite.setPixel((y * 7) % width, y, kKey);
    sprite.fillRect(width / 3, height / 3, width / 4 + 1, height / 5 + 1, kTransparent);
    sprite.setPixel(width - 2, height - 1, kKey);
    sprite.setPixel(width - 1, height - 1, kTransparent);
    return MaskedPicture::figure(sprite);
}

// The reference the partial redraws are measured against: a copy of the landscape with the figures
// drawn in list order, so where two overlap the later one covers the earlier. That makes the order
// of the list part of the picture.
Bitmap wholeRedraw(const Bitmap& landscape, const std::vector<DrawnFigure>& figures) {
    Bitmap picture = landscape;
    for (const DrawnFigure& f : figures)
        f.figure->drawOwned(picture, f.left, f.top, f.owner);
    return picture;
}

// Right and bottom edges are exclusive, so boxes that only touch do not overlap: with left 0 and
// width 10 against left 10, the test 10 < 10 fails.
bool overlap(const PixelRect& a, const PixelRect& b) {
    return a.left < b.left + b.width && b.left < a.left + a.width && a.top < b.top + b.height &&
           b.top < a.top + a.height;
}

// Shared edges count as inside, so a box that was merged with nothing is inside its own copy.
bool inside(const PixelRect& inner, const PixelRect& outer) {
    return inner.left >= outer.left && inner.top >= outer.top &&
           inner.left + inner.width <= outer.left + outer.width &&
           inner.top + inner.height <= outer.top + outer.height;
}

TEST(FigureChanges, RedrawingTheChangedBoxesGivesTheWholeRedraw) {
    constexpr int kWidth = 700;
    constexpr int kHeight = 450;
    Bitmap landscape(kWidth, kHeight);
    // Every third column gets a colour made from its position. Red wraps at 256, but two such
    // columns with the same red would be 768 apart, more than the width, so landscape restored
    // from the wrong column shows up in the comparison.
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; x += 3)
            landscape.setPixel(x, y, Rgb{static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), 40});
    // The drawn figures hold pointers into this vector, so it must neither change nor go away
    // while they are in use.
    const std::vector<MaskedPicture> pictures{makeFigure(30, 45, Rgb{200, 200, 200}),
                                              makeFigure(40, 30, Rgb{100, 100, 100}),
                                              makeFigure(12, 60, Rgb{10, 90, 10})};
    const Rgb owners[] = {{255, 0, 0}, {0, 0, 255}, {7, 7, 7}};
    struct Case {
        const char* what;
        int figures;
        int edits;
    };
    const Case cases[] = {
        {"one edit", 300, 1},
        {"a few edits", 300, 8},
        {"more edits than figures drawn one box at a time", 300, 60},
        {"so many edits the boxes cover most of the picture", 300, 400},
        {"a crowded picture", 1500, 200},
        {"from nothing", 0, 80},
    };
    // The fixed seed gives the same drawings on every run, so a failure can be repeated from the
    // case and round it names.
    std::mt19937 random(35);
    // Left runs from -30 to 709 and top from -50 to 459. The casts come before the subtraction
    // because the generator's numbers are unsigned and would wrap instead of going negative.
    const auto randomFigure = [&] {
        const MaskedPicture& p = pictures[random() % pictures.size()];
        // Some stand partly outside the picture.
        return DrawnFigure{&p, static_cast<std::int64_t>(random() % (kWidth + 40)) - 30,
                           static_cast<std::int64_t>(random() % (kHeight + 60)) - 50, owners[random() % 3]};
    };
    for (const Case& c : cases) {
        for (int round = 0; round < 5; ++round) {
            std::vector<DrawnFigure> before;
            for (int k = 0; k < c.figures; ++k)
                before.push_back(randomFigure());
            std::vector<DrawnFigure> after = before;
            // The number of edits is an upper bound on the changes: a move may be by 0, and a new
            // owner or picture may be the one the figure already has.
            for (int e = 0; e < c.edits; ++e) {
                // An empty list would mean a modulo by zero, so it takes index 0 and is forced
                // into the insertion below. The case that starts from nothing gets its first
                // figure this way.
                const std::size_t at = after.empty() ? 0 : random() % after.size();
                switch (after.empty() ? 1 : random() % 5) {
                case 0: // a troop moves
                    after[at].left += static_cast<int>(random() % 41) - 20;
                    after[at].top += static_cast<int>(random() % 31) - 15;
                    break;
                case 1: // a troop is trained
                    after.insert(after.begin() + static_cast<std::ptrdiff_t>(at), randomFigure());
                    break;
                case 2: // a troop dies
                    after.erase(after.begin() + static_cast<std::ptrdiff_t>(at));
                    break;
                case 3: // a town changes hands
                    after[at].owner = owners[(random() % 2) + 1];
                    break;
                default: // a troop turns: another picture on the same place
                    after[at].figure = &pictures[random() % pictures.size()];
                    break;
                }
            }
            // The indices in gone count in the old list and those in came in the new one. Both
            // boxes are needed: the old place must lose the figure, the new place must show it.
            const FigureChanges changes = changedFigures(before, after);
            std::vector<PixelRect> boxes;
            for (const std::size_t k : changes.gone)
                boxes.push_back(figureBox(before[k], kWidth, kHeight));
            for (const std::size_t k : changes.came)
                boxes.push_back(figureBox(after[k], kWidth, kHeight));
            const std::vector<PixelRect> merged = mergeOverlapping(boxes);
            // Merged boxes must be disjoint in pairs and not empty; together with the next loop,
            // this shows that merging loses no changed area.
            for (std::size_t a = 0; a < merged.size(); ++a) {
                EXPECT_FALSE(merged[a].empty()) << c.what;
                for (std::size_t b = a + 1; b < merged.size(); ++b)
                    EXPECT_FALSE(overlap(merged[a], merged[b])) << c.what << ": merged boxes overlap";
            }
            for (const PixelRect& box : boxes) {
                // An empty box has nothing to redraw, and the merged list may leave it out.
                if (box.empty()) continue;
                bool covered = false;
                for (const PixelRect& m : merged)
                    covered = covered || inside(box, m);
                EXPECT_TRUE(covered) << c.what << ": a changed box is not inside a merged one";
            }

            const Bitmap expected = wholeRedraw(landscape, after);
            Bitmap picture = wholeRedraw(landscape, before);
            // The picture still shows the old drawing, yet the call gets the whole new list, since
            // unchanged figures may also reach into a box and have to be drawn again there.
            redrawFiguresInAreas(picture, landscape, after, merged);
            EXPECT_TRUE(picture == expected) << c.what << ", round " << round;
            // The plain redraw of each box, one at a time, agrees.
            Bitmap plain = wholeRedraw(landscape, before);
            // These boxes may overlap, so some pixels are redrawn more than once; the result must
            // not depend on that.
            for (const PixelRect& box : boxes)
                redrawFiguresInArea(plain, landscape, after, box);
            EXPECT_TRUE(plain == expected) << c.what << ", round " << round << ", box by box";
        }
    }
}

TEST(FigureChanges, PartnersKeepTheirOrderAndOnlyTheOthersCount) {
    const MaskedPicture figure = makeFigure(10, 10, Rgb{1, 2, 3});
    // The figures differ in their left edge alone, so the numbers in the table identify them.
    const auto at = [&](int x) { return DrawnFigure{&figure, x, 0, Rgb{}}; };
    struct Case {
        const char* what;
        std::vector<int> before;
        std::vector<int> after;
        std::vector<std::size_t> gone;
        std::vector<std::size_t> came;
    };
    // Gone and came are positions, not the numbers of the figures. In the swap, 1 and 3 find
    // partners in the same order in both lists; 2 cannot without crossing 3, so it is gone from
    // position 1 and came at position 2.
    const Case cases[] = {
        {"the same", {1, 2, 3}, {1, 2, 3}, {}, {}},
        {"one moved", {1, 2, 3}, {1, 9, 3}, {1}, {1}},
        {"one added in front", {1, 2, 3}, {0, 1, 2, 3}, {}, {0}},
        {"one removed in the middle", {1, 2, 3, 4}, {1, 3, 4}, {1}, {}},
        {"one added at the end", {1, 2}, {1, 2, 3}, {}, {2}},
        {"two swapped: one of them has no partner", {1, 2, 3}, {1, 3, 2}, {1}, {2}},
        {"all new", {1, 2}, {5, 6, 7}, {0, 1}, {0, 1, 2}},
    };
    for (const Case& c : cases) {
        std::vector<DrawnFigure> before;
        std::vector<DrawnFigure> after;
        for (const int x : c.before)
            before.push_back(at(x));
        for (const int x : c.after)
            after.push_back(at(x));
        const FigureChanges changes = changedFigures(before, after);
        EXPECT_EQ(changes.gone, c.gone) << c.what;
        EXPECT_EQ(changes.came, c.came) << c.what;
    }
}

} // namespace
} // namespace vallorn
