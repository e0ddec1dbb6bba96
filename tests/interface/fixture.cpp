/*
 * Builds small DXF texts, reads pictures back into bitmaps and gives each test a started library
 * with a folder of its own. The text helpers chain: dxfLine and the like give groups separated by
 * blanks, and dxfOf wraps them into a file. The fixture hands out names as C strings and keeps the
 * strings behind them alive for the whole test.
 */
#include "fixture.h"

#include "interface/settings.h"

#include <FreeImage.h>

#include <algorithm>
#include <stdexcept>

namespace vexal::test {

std::string dxfOf(std::string entities) {
    // The entities must end in a blank, or their last value would run into the 0 of ENDSEC. No
    // value may contain a blank, since each one becomes a line end.
    std::string text = "0 SECTION 2 ENTITIES " + std::move(entities) + "0 ENDSEC 0 EOF ";
    std::ranges::replace(text, ' ', '\n');
    return text;
}

std::string dxfLine(double x1, double y1, double x2, double y2, int color) {
    using std::to_string;
    // to_string writes six decimals: 1e-5 comes out as 0.000010, while anything below half a
    // millionth becomes zero.
    return "0 LINE 8 0 62 " + to_string(color) + " 10 " + to_string(x1) + " 20 " + to_string(y1) +
           " 11 " + to_string(x2) + " 21 " + to_string(y2) + " ";
}

std::string flagDrawing() {
    return dxfOf(dxfLine(0, 0, 100, 0) + dxfLine(100, 0, 100, 50) + dxfLine(100, 50, 0, 50) +
                 dxfLine(0, 50, 0, 0) + dxfLine(80, 10, 80, 40, 3) +
                 "0 SOLID 8 0 62 1 10 10 20 30 11 20 21 30 12 10 22 40 13 20 23 40 ");
}

std::uint32_t littleEndian(std::string_view bytes, std::size_t offset, std::size_t size) {
    std::uint32_t value = 0;
    // Goes from the last byte to the first: 0x96 0x3B gives 0x3B, then 0x3B96, which is 15254. At
    // most four bytes fit, and at() throws beyond the end.
    while (size-- > 0)
        value = value << 8 | static_cast<std::uint8_t>(bytes.at(offset + size));
    return value;
}

platform::Bitmap decodePicture(const std::string& path) {
    using Image = std::unique_ptr<FIBITMAP, decltype(&FreeImage_Unload)>;
    // A file that cannot be loaded gives null, which the conversion passes on, so one check after
    // both is enough.
    const Image stored(FreeImage_Load(FreeImage_GetFIFFromFilename(path.c_str()), path.c_str()),
                       FreeImage_Unload);
    const Image image(FreeImage_ConvertTo24Bits(stored.get()), FreeImage_Unload);
    if (!image)
        throw std::runtime_error(path + " is no picture");
    auto picture = *platform::Bitmap::create({static_cast<int>(FreeImage_GetWidth(image.get())),
                                              static_cast<int>(FreeImage_GetHeight(image.get()))});
    // Copies the bytes as they lie, so both pictures must agree in row order and in the padding of
    // rows.
    std::copy_n(FreeImage_GetBits(image.get()), picture.view().byteCount(), picture.bits());
    return picture;
}

LibraryTest::~LibraryTest() {
    application_.ExitInstance();
    // The settings are global; without this a zoom or colour set by one test would carry over to
    // the next.
    renderSettings = {};
}

const char* LibraryTest::path(std::string_view name) {
    // A deque does not move its elements when it grows at the end, so pointers given out earlier
    // stay valid; a vector would break those to short strings.
    return paths_.emplace_back(folder_.path(name)).c_str();
}

const char* LibraryTest::write(std::string_view name, std::string_view content) {
    return paths_.emplace_back(folder_.write(name, content)).c_str();
}

platform::Bitmap LibraryTest::render(const char* drawing, int width, int height) {
    EXPECT_TRUE(renderbmp(drawing, path("render.bmp"), width, height));
    return decodePicture(path("render.bmp"));
}

}  // namespace vexal::test
