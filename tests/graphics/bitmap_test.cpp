// SPDX-License-Identifier: GPL-2.0-or-later
// Bitmap pixel rules and picture files of every common BMP depth.
#include "document/line_store.h"
#include "fixture.h"
#include "graphics/bitmap.h"
#include "tests/support/large_png.h"
#include "text/errors.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vallorn {
namespace {

// Checks the in-memory picture type first (pixel access, clipping, copying, moving, drawing) and
// then the reading and writing of BMP and PNG files. BMP input is built byte by byte in memory, so
// a test can choose depth and palette or damage the header, while other pictures come from stored
// fixtures or are written into a temporary folder. Decoding is handed a role or a limit that
// bounds the picture's size, and refusals are expected as FileError, whereas bad sizes and reads
// outside a Bitmap give DataError. The tests share no state and can run in any order.
void put16(std::string& s, unsigned v) {
    s.push_back(static_cast<char>(v & 0xFF));
    s.push_back(static_cast<char>((v >> 8) & 0xFF));
}
// The low half goes first and put16 writes its low byte first, so the result is little-endian
// whatever the host: 0x12345678 becomes 78 56 34 12.
void put32(std::string& s, std::uint32_t v) {
    put16(s, v & 0xFFFF);
    put16(s, v >> 16);
}

// A bottom-up BMP of the given depth. For depths up to 8, `indices` are
// palette indices; for 24 and 32 the palette is the list of pixel colours.
std::string makeBmp(int width, int height, int bits, const std::vector<Rgb>& palette,
                    const std::vector<int>& indices) {
    // Depths up to 8 carry a full colour table, 2 entries for 1 bit and 256 for 8 bits. 24 and 32
    // bits carry none, so their pixel data starts directly after the 54 header bytes.
    const int paletteSize = bits <= 8 ? (1 << bits) : 0;
    // Rows are padded to a multiple of 4 bytes. Five pixels at 24 bits are 120 bits, (120 + 31) /
    // 32 = 4 words, so 16 bytes for 15 bytes of colour.
    const int rowBytes = ((width * bits + 31) / 32) * 4;
    const std::uint32_t offset = 14 + 40 + 4 * paletteSize;
    std::string s = "BM";
    put32(s, offset + rowBytes * height);
    put32(s, 0);
    put32(s, offset);
    put32(s, 40);
    // Width and height land at bytes 18 to 25, after 2 + 4 * 4 bytes; the test of false headers
    // overwrites them there, so the fields before them must keep their sizes.
    put32(s, width);
    put32(s, height);
    put16(s, 1);
    put16(s, bits);
    put32(s, 0);
    put32(s, rowBytes * height);
    put32(s, 2835);
    put32(s, 2835);
    put32(s, paletteSize);
    put32(s, 0);
    for (int i = 0; i < paletteSize; ++i) {
        // Table entries beyond the given colours are filled with black, so four colours are enough
        // for a 256-entry table.
        const Rgb c = i < static_cast<int>(palette.size()) ? palette[i] : Rgb{};
        s.push_back(static_cast<char>(c.b));
        s.push_back(static_cast<char>(c.g));
        s.push_back(static_cast<char>(c.r));
        s.push_back(0);
    }
    // The positive height in the header means bottom-up, so the last picture row is written first,
    // although `indices` runs from the top row down.
    for (int y = height - 1; y >= 0; --y) {
        std::string row(rowBytes, '\0');
        for (int x = 0; x < width; ++x) {
            // `indices` must hold width * height entries. Up to 8 bits each value must also fit
            // the depth, because a larger one would spill into the neighbouring pixel's bits.
            const int index = indices[y * width + x];
            if (bits <= 8) {
                const int bitPos = x * bits;
                // The leftmost pixel takes the highest bits of its byte. At 4 bits, x = 0 gives
                // shift 4 and x = 1 gives shift 0; at 1 bit, x = 0 gives shift 7.
                const int shift = 8 - bits - bitPos % 8;
                row[bitPos / 8] = static_cast<char>(row[bitPos / 8] | (index << shift));
            } else {
                const Rgb c = palette[index];
                const int at = x * bits / 8;
                row[at] = static_cast<char>(c.b);
                row[at + 1] = static_cast<char>(c.g);
                row[at + 2] = static_cast<char>(c.r);
                // The fourth byte is not part of the colour: the reader has to skip it to return
                // the palette's values.
                if (bits == 32) row[at + 3] = static_cast<char>(0xFF);
            }
        }
        s += row;
    }
    return s;
}

// Writing and reading treat the outside differently: a write there is dropped, a read throws.
// Other tests build on the dropped writes when they compute an expected picture.
TEST(Bitmap, PixelAccessOutsideThePicture) {
    Bitmap b(3, 2, Rgb{1, 2, 3});
    EXPECT_EQ(b.pixel(2, 1), (Rgb{1, 2, 3}));
    b.setPixel(-1, 0, Rgb{9, 9, 9}); // ignored, as on a canvas
    b.setPixel(3, 0, Rgb{9, 9, 9});
    EXPECT_EQ(b, Bitmap(3, 2, Rgb{1, 2, 3}));
    EXPECT_THROW(b.pixel(3, 0), DataError);
    EXPECT_THROW(b.pixel(0, -1), DataError);
    EXPECT_THROW(Bitmap(-1, 5), DataError);
    // 100000 * 100000 is 10,000,000,000 pixels, more than a 32-bit int holds, so the size has to
    // be refused without relying on a product of that width.
    EXPECT_THROW(Bitmap(100000, 100000), DataError);
}

TEST(Bitmap, FillsAndFramesAreClipped) {
    Bitmap b(4, 4, Rgb{0, 0, 0});
    // Columns -2 to 1 and rows 2 to 11 are asked for; only columns 0 and 1 of rows 2 and 3 lie
    // inside. The pixels checked are two filled ones and one neighbour on each open side.
    b.fillRect(-2, 2, 4, 10, Rgb{5, 5, 5});
    EXPECT_EQ(b.pixel(0, 2), (Rgb{5, 5, 5}));
    EXPECT_EQ(b.pixel(1, 3), (Rgb{5, 5, 5}));
    EXPECT_EQ(b.pixel(2, 3), (Rgb{0, 0, 0}));
    EXPECT_EQ(b.pixel(0, 1), (Rgb{0, 0, 0}));

    Bitmap f(4, 3, Rgb{7, 7, 7});
    // The frame is one pixel thick and lies inside the rectangle, which leaves only (1, 1) and (2,
    // 1) in the old colour.
    f.frameRect(0, 0, 4, 3, Rgb{0, 0, 0});
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x) {
            const bool border = x == 0 || y == 0 || x == 3 || y == 2;
            EXPECT_EQ(f.pixel(x, y), border ? Rgb{} : (Rgb{7, 7, 7})) << x << "," << y;
        }
}

TEST(Bitmap, CopiesMovesAndMemoryHandedOn) {
    const Bitmap original(3, 2, Rgb{1, 2, 3});
    Bitmap copy(5, 5, Rgb{9, 9, 9}); // larger: its memory is kept for the copy
    copy = original;
    EXPECT_EQ(copy, original);
    // Changing the copy must leave the original alone, which shows that the two do not share pixel
    // memory.
    copy.setPixel(0, 0, Rgb{});
    EXPECT_NE(copy, original);
    EXPECT_EQ(original.pixel(0, 0), (Rgb{1, 2, 3}));
    EXPECT_NE(Bitmap(2, 3, Rgb{1, 2, 3}), original); // same bytes, other shape

    Bitmap moved(std::move(copy));
    EXPECT_EQ(moved.pixel(0, 0), Rgb{});
    EXPECT_EQ(copy, Bitmap()); // NOLINT(bugprone-use-after-move): a moved-from picture is 0 x 0
    EXPECT_TRUE(copy.empty());

    // Handed-on memory: both pictures are 0 x 0, and the new one uses the old
    // one's memory for a picture that fits in it.
    Bitmap old(4, 4, Rgb{7, 7, 7});
    // The address has to be noted before the memory is handed on, since the old picture is 0 x 0
    // afterwards.
    const std::uint8_t* memory = old.row(0);
    Bitmap taker;
    taker.takeMemory(old);
    EXPECT_EQ(taker, Bitmap());
    EXPECT_EQ(old, Bitmap());
    // 2 x 8 and 4 x 4 pixels both need 48 bytes, so the new shape just fits and the address must
    // stay the same. The pixel contents are not checked until reset has filled them.
    taker.resizeForOverwrite(2, 8);
    EXPECT_EQ(taker.width(), 2);
    EXPECT_EQ(taker.height(), 8);
    EXPECT_EQ(taker.row(0), memory);
    EXPECT_EQ(taker.bytes().size(), 2u * 8u * 3u);
    taker.reset(2, 8, Rgb{4, 5, 6});
    EXPECT_EQ(taker, Bitmap(2, 8, Rgb{4, 5, 6}));
    EXPECT_THROW(taker.resizeForOverwrite(-1, 2), DataError);
    EXPECT_THROW(taker.resizeForOverwrite(100000, 100000), DataError);
    EXPECT_EQ(taker, Bitmap(2, 8, Rgb{4, 5, 6})); // a refused size changes nothing
}

TEST(Bitmap, DrawingAPictureCopiesThePartInside) {
    // Every pixel of the source differs from every other and from the target's.
    const auto source = [](int w, int h) {
        // Column and row are stored in red and green, counted from 1, so a pixel copied to the
        // wrong place shows up as a wrong colour.
        Bitmap b(w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                b.setPixel(x, y, Rgb{static_cast<std::uint8_t>(x + 1), static_cast<std::uint8_t>(y + 1), 9});
        return b;
    };
    struct Case {
        int sourceWidth, sourceHeight, x, y;
    };
    // Whole rows of the same width (inside, cut off above or below, wholly
    // outside), narrower or wider pictures, and cuts at every edge.
    for (const Case& c :
         {Case{6, 4, 0, 0}, Case{6, 2, 0, 1}, Case{6, 4, 0, -2}, Case{6, 4, 0, 3}, Case{6, 4, 0, 5},
          Case{6, 4, 0, -4}, Case{3, 2, 2, 1}, Case{3, 2, -1, -1}, Case{3, 2, 4, 3}, Case{8, 6, -1, -1},
          Case{6, 4, 1, 0}, Case{6, 4, -6, 0}, Case{0, 3, 0, 0}}) {
        SCOPED_TRACE(std::to_string(c.sourceWidth) + "x" + std::to_string(c.sourceHeight) + " at " +
                     std::to_string(c.x) + "," + std::to_string(c.y));
        const Bitmap from = source(c.sourceWidth, c.sourceHeight);
        // Every case draws onto this 6 x 4 target. An 8 x 6 source at (-1, -1) covers it
        // completely, and one at y = 5 or y = -4 misses it completely.
        Bitmap drawn(6, 4, Rgb{200, 200, 200});
        // The expected picture is made pixel by pixel with setPixel, which drops whatever falls
        // outside; draw must clip to the same result.
        Bitmap expected = drawn;
        for (int y = 0; y < from.height(); ++y)
            for (int x = 0; x < from.width(); ++x)
                expected.setPixel(c.x + x, c.y + y, from.pixel(x, y));
        drawn.draw(from, c.x, c.y);
        EXPECT_EQ(drawn, expected);
    }
}

TEST(Bitmap, ColourValuesHoldRedInTheLowByte) {
    EXPECT_EQ(Rgb::fromColorValue(255), (Rgb{255, 0, 0}));
    EXPECT_EQ(Rgb::fromColorValue(0xFF0000), (Rgb{0, 0, 255}));
    // Red is 0x56, green 0x34 and blue 0x12 here; three different bytes make any swap in either
    // direction visible.
    EXPECT_EQ(Rgb::fromColorValue(0x123456).colorValue(), 0x123456);
}

TEST(BitmapFiles, ReadsEveryCommonBmpDepth) {
    const std::vector<Rgb> palette{{255, 0, 0}, {0, 128, 0}, {1, 2, 3}, {250, 251, 252}};
    // 5 × 3 pixels; widths that are not a multiple of 4 exercise the row padding.
    const std::vector<int> twoColours{0, 1, 1, 0, 1, 1, 0, 0, 1, 0, 0, 0, 1, 1, 1};
    const std::vector<int> fourColours{0, 1, 2, 3, 0, 3, 2, 1, 0, 1, 2, 2, 3, 3, 0};
    struct Case {
        int bits;
        const std::vector<int>* indices;
    };
    // One bit can only tell indices 0 and 1 apart, so that depth gets its own index list; the
    // other depths share the one using all four colours.
    for (const Case& c : {Case{1, &twoColours}, Case{4, &fourColours}, Case{8, &fourColours},
                          Case{24, &fourColours}, Case{32, &fourColours}}) {
        const std::string file = makeBmp(5, 3, c.bits, palette, *c.indices);
        const Bitmap b = decodeBitmap(file, "test.bmp", PictureRole::sprite);
        ASSERT_EQ(b.width(), 5) << c.bits;
        ASSERT_EQ(b.height(), 3) << c.bits;
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 5; ++x)
                EXPECT_EQ(b.pixel(x, y), palette[(*c.indices)[y * 5 + x]])
                    << c.bits << " bits at " << x << "," << y;
    }
}

TEST(BitmapFiles, HeadersPromisingMoreThanTheFileHoldsAreFileErrors) {
    const std::vector<Rgb> colours{{1, 2, 3}};
    // Rows of 192 bytes make 12288 bytes of pixels and 12342 in all. The intact file must load
    // first, so that the failure of its 1000-byte piece below comes from the cut.
    const std::string whole = makeBmp(64, 64, 24, colours, std::vector<int>(64 * 64, 0));
    ASSERT_NO_THROW(decodeBitmap(whole, "whole.bmp", PictureRole::screen));
    std::string noPixels = makeBmp(1, 1, 24, colours, {0}).substr(0, 54);
    // A negative height is a top-down picture.
    for (const auto& [width, height] :
         {std::pair{4000, 4000}, std::pair{30000, 20000}, std::pair{96, -196512}}) {
        // The eight bytes of width and height are taken out and new ones put in at the same place,
        // so the header keeps its 54 bytes on each pass.
        noPixels.replace(18, 8, "");
        std::string size;
        // The cast keeps a negative height's two's complement bits, which is how the signed header
        // field stores it.
        put32(size, static_cast<std::uint32_t>(width));
        put32(size, static_cast<std::uint32_t>(height));
        noPixels.insert(18, size);
        EXPECT_THROW(decodeBitmap(noPixels, "header-only.bmp", PictureRole::screen), FileError)
            << width << " x " << height;
    }
    EXPECT_THROW(decodeBitmap(whole.substr(0, 1000), "cut.bmp", PictureRole::screen), FileError);
    // Cut before the depth field, in a buffer of exactly that size, so that a
    // read past it shows under the address sanitizer.
    const std::vector<char> header(whole.begin(), whole.begin() + 29);
    // The fields before the depth take 28 bytes, so a 29-byte buffer holds just one of its two
    // bytes.
    EXPECT_THROW(decodeBitmap(std::string_view(header.data(), header.size()), "cut-in-header.bmp",
                              PictureRole::screen),
                 FileError);
}

// The path starts from the source directory set at build time, not from the folder the test
// happens to run in.
std::filesystem::path pictureFixture(const char* name) {
    return std::filesystem::path(VALLORN_SOURCE_DIR) / "tests" / "fixtures" / "pictures" / name;
}

TEST(BitmapFiles, PngPicturesKeepTheirExactColours) {
    const Rgb red{255, 0, 0}, green{0, 128, 0}, dark{1, 2, 3}, light{250, 251, 252}, brown{9, 8, 7},
        blue{0, 0, 255};
    // Alpha and transparency entries are dropped; colour keys compare exactly.
    for (const char* name : {"rgba.png", "palette.png"}) {
        const Bitmap b = loadBitmap(pictureFixture(name), PictureRole::sprite);
        ASSERT_EQ(b.width(), 3) << name;
        ASSERT_EQ(b.height(), 2) << name;
        EXPECT_EQ(b.pixel(0, 0), red) << name;
        EXPECT_EQ(b.pixel(1, 0), green) << name;
        EXPECT_EQ(b.pixel(2, 0), dark) << name;
        EXPECT_EQ(b.pixel(0, 1), light) << name;
        EXPECT_EQ(b.pixel(1, 1), brown) << name;
        EXPECT_EQ(b.pixel(2, 1), blue) << name;
    }
    const Bitmap grey = loadBitmap(pictureFixture("grey16.png"), PictureRole::sprite);
    EXPECT_EQ(grey.pixel(0, 0), (Rgb{0x12, 0x12, 0x12}));
    EXPECT_EQ(grey.pixel(1, 0), (Rgb{0xFE, 0xFE, 0xFE}));
    // An empty data chunk before the picture data is legal.
    const Bitmap gap = loadBitmap(pictureFixture("empty-idat.png"), PictureRole::sprite);
    EXPECT_EQ(gap.pixel(0, 0), (Rgb{1, 2, 3}));
    EXPECT_EQ(gap.pixel(1, 0), (Rgb{4, 5, 6}));
}

TEST(BitmapFiles, DamagedPicturesEndWithAGermanMessage) {
    // The messages are compared as single-byte text, where \xE4 is one letter. Some literals are
    // split after such an escape because a following "d" or "c" would be read as a further hex
    // digit; before a colon no split is needed.
    const struct {
        const char* name;
        PictureRole role;
        const char* message;
    } cases[] = {
        {"invalid-block.png", PictureRole::sprite,
         "PNG-Datei ist besch\xE4"
         "digt und kann nicht gelesen werden: "},
        // Refused from its header, before a pixel row is decoded.
        {"huge.png", PictureRole::sprite,
         "Bild zu gro\xDF: 16384 x 16384 (h\xF6"
         "chstens 1024 x 1024): "},
        {"no-columns.bmp", PictureRole::sprite, "Bild hat keine Pixel (0 x 3): "},
        {"no-columns.bmp", PictureRole::screen, "Bild hat keine Pixel (0 x 3): "},
        {"make_pictures.py", PictureRole::screen, "Bilddatei hat kein bekanntes Format (BMP oder PNG): "},
    };
    for (const auto& c : cases) {
        try {
            loadBitmap(pictureFixture(c.name), c.role);
            // Reached only when loading succeeds; without this line a picture wrongly accepted
            // would pass unnoticed.
            ADD_FAILURE() << c.name << " loaded";
        } catch (const FileError& e) {
            const std::string message = e.what();
            // Position 0 means the message must begin with the expected text. The file name is
            // only required to occur somewhere, as the path in front of it varies.
            EXPECT_EQ(message.find(c.message), 0u) << message;
            EXPECT_NE(message.find(c.name), std::string::npos) << message;
        }
    }
    // A screen picture may be as large as the largest map.
    EXPECT_EQ(pictureLimit(PictureRole::screen).width, 16384);
    // Damage found again after an earlier failure is still reported as this file's own.
    EXPECT_THROW(decodeBitmap("BM not really", "broken.bmp", PictureRole::sprite), FileError);
    EXPECT_THROW(loadBitmap(pictureFixture("invalid-block.png"), PictureRole::screen), FileError);
}

TEST(BitmapFiles, EveryPictureIsHeldToThePixelCapBeforeItIsDecoded) {
    testing::TempDataDir dir;
    const std::filesystem::path bomb = dir.root() / "bomb.png";
    // 16384 x 16384 pixels in some 30 KB: within the screen role's sides, above its 64 megapixels.
    testsupport::writeOneColourPng(bomb, 16384, 16384, 1, 2, 3);
    // The file is tiny beside the 268,435,456 pixels it declares, so the file's size gives no hint
    // of the memory decoding would need.
    EXPECT_LT(std::filesystem::file_size(bomb), 100'000u);
    const std::string bytes = readFileBytes(bomb);
    EXPECT_EQ(pictureFileSize(bytes, "bomb.png").width, 16384);
    EXPECT_EQ(pictureFileSize(bytes, "bomb.png").height, 16384);
    for (const PictureRole role : {PictureRole::screen, PictureRole::sprite}) {
        const PictureLimit limit = pictureLimit(role);
        // Both roles share the cap of 64 * 1,048,576 = 67,108,864 pixels, even where their
        // permitted sides differ.
        EXPECT_EQ(limit.pixels, std::int64_t{64} << 20);
    }
    try {
        loadBitmap(bomb, PictureRole::screen);
        ADD_FAILURE() << "the bomb was decoded";
    } catch (const FileError& e) {
        // The message must name the pixel cap and not the sides, which shows which of the two
        // limits refused the picture.
        EXPECT_EQ(std::string(e.what()).find("Bild zu gro\xDF: 16384 x 16384 (h\xF6"
                                             "chstens 67108864 Pixel): "),
                  0u)
            << e.what();
    }

    // The cap's edge, with a small cap of the caller's own: 56 pixels.
    const PictureLimit small{100, 100, 0, 56};
    // All sides stay below 100, so only the product decides: 8 x 7 and 56 x 1 are exactly 56 and
    // load, while 57 x 1 is one too many. The cap itself is still allowed.
    const struct {
        std::uint32_t width;
        std::uint32_t height;
        bool loads;
    } cases[] = {{8, 7, true}, {56, 1, true}, {8, 8, false}, {57, 1, false}, {1, 57, false}};
    for (const auto& c : cases) {
        // Each pass writes over the same file, so it is read back into memory before the next size
        // replaces it.
        const std::filesystem::path file = dir.root() / "cap.png";
        testsupport::writeOneColourPng(file, c.width, c.height, 9, 8, 7);
        const std::string picture = readFileBytes(file);
        const std::string size = std::to_string(c.width) + " x " + std::to_string(c.height);
        if (c.loads) {
            const Bitmap b = decodeBitmap(picture, "cap.png", small);
            EXPECT_EQ(b.width(), static_cast<int>(c.width)) << size;
            EXPECT_EQ(b.pixel(0, 0), (Rgb{9, 8, 7})) << size;
        } else {
            EXPECT_THROW(decodeBitmap(picture, "cap.png", small), FileError) << size;
        }
    }
    // The header alone tells the size of a BMP too, and of nothing else.
    saveBmp(testing::solid(5, 3, Rgb{1, 1, 1}), dir.root() / "a.bmp");
    EXPECT_EQ(pictureFileSize(readFileBytes(dir.root() / "a.bmp"), "a.bmp").width, 5);
    EXPECT_EQ(pictureFileSize(readFileBytes(dir.root() / "a.bmp"), "a.bmp").height, 3);
    EXPECT_THROW(pictureFileSize("BM broken", "b.bmp"), FileError);
    // The eight signature bytes alone identify a PNG but hold no size, so recognising the format
    // is not enough.
    EXPECT_THROW(pictureFileSize("\x89PNG\r\n\x1a\n", "c.png"), FileError);
    EXPECT_THROW(pictureFileSize("GIF89a", "d.gif"), FileError);
}

TEST(BitmapFiles, SavedBmpAndPngReadBackExactly) {
    testing::TempDataDir dir;
    // Seven pixels are 21 bytes, so BMP rows need padding. The first and last pixels have their
    // own colours, which would expose flipped rows or exchanged red and blue.
    Bitmap b(7, 5, Rgb{10, 20, 30});
    b.setPixel(0, 0, Rgb{255, 0, 1});
    b.setPixel(6, 4, Rgb{0, 254, 3});
    saveBmp(b, dir.root() / "a.bmp");
    savePng(b, dir.root() / "a.png");
    EXPECT_EQ(loadBitmap(dir.root() / "a.bmp", PictureRole::sprite), b);
    EXPECT_EQ(loadBitmap(dir.root() / "a.png", PictureRole::sprite), b);
}

TEST(BitmapFiles, UnreadableFilesAreFileErrors) {
    testing::TempDataDir dir;
    EXPECT_THROW(loadBitmap(dir.root() / "missing.bmp", PictureRole::sprite), FileError);
    EXPECT_THROW(decodeBitmap("BM not really", "broken.bmp", PictureRole::sprite), FileError);
    EXPECT_THROW(decodeBitmap("", "empty.bmp", PictureRole::sprite), FileError);
    EXPECT_THROW(loadBitmap(dir.root(), PictureRole::sprite),
                 FileError); // a folder, as "figures\" + an empty name gives
    // A picture without pixels is refused on saving, matching the reader, which rejects files with
    // no columns.
    EXPECT_THROW(saveBmp(Bitmap(), dir.root() / "empty.bmp"), FileError);
}

} // namespace
} // namespace vallorn
