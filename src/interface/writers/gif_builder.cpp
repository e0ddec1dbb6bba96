/*
 * Makes a GIF with libgd, which is loaded at run time and may be absent. `CreateFromBitmap` makes
 * an image with a palette and sets it pixel by pixel, giving each new colour an index while there
 * is room and the closest one after that. `Save` then encodes the image in memory and writes the
 * bytes. The image and the last colour looked up are kept between calls, and both are reset for
 * each new picture.
 */
#include "interface/writers/gif_builder.h"

#include "platform/files.h"
#include "platform/process.h"

#include <array>

namespace vexal {

namespace {

using platform::makeColor;

constexpr std::array STATIC_COLORS{
    makeColor(192, 220, 192), makeColor(166, 202, 240), makeColor(255, 251, 240),
    makeColor(160, 160, 164), makeColor(0, 0, 0),       makeColor(128, 0, 0),
    makeColor(0, 128, 0),     makeColor(128, 128, 0),   makeColor(0, 0, 128),
    makeColor(128, 0, 128),   makeColor(0, 128, 128),   makeColor(192, 192, 192),
    makeColor(128, 128, 128), makeColor(255, 0, 0),     makeColor(0, 255, 0),
    makeColor(255, 255, 0),   makeColor(0, 0, 255),     makeColor(255, 0, 255),
    makeColor(0, 255, 255),   makeColor(255, 255, 255)};

// With 20 static colours this is 235: indexes 0 to 235 go to the picture first, and 236 to 255 are
// just enough for the table.
constexpr int LAST_INDEX_BEFORE_STATIC_COLORS = 255 - static_cast<int>(STATIC_COLORS.size());
constexpr std::uint8_t GIF_TRAILER = 0x3B;

using PaletteFunction = int(VEXAL_LIBRARY_CALL*)(void* image, int red, int green, int blue);

// The pointers are of use only while the library stays loaded, so it is kept beside them.
struct Gd {
    platform::SharedLibrary library;
    void*(VEXAL_LIBRARY_CALL* create)(int width, int height);
    void(VEXAL_LIBRARY_CALL* destroy)(void* image);
    PaletteFunction colorExact, colorAllocate, colorClosest;
    void(VEXAL_LIBRARY_CALL* setPixel)(void* image, int x, int y, int index);
    void*(VEXAL_LIBRARY_CALL* encodeGif)(void* image, int* size);
    void(VEXAL_LIBRARY_CALL* free)(void* memory);
};

std::optional<Gd> loadGd() {
    const auto library = platform::SharedLibrary::load(platform::OptionalLibrary::Gd);
    if (!library)
        return std::nullopt;
    Gd api{*library};
    // All or nothing: one missing function makes the whole library count as absent, so callers
    // need not test single pointers.
    const bool isComplete = library->bind(api.create, "gdImageCreate") &&
                            library->bind(api.destroy, "gdImageDestroy") &&
                            library->bind(api.colorExact, "gdImageColorExact") &&
                            library->bind(api.colorAllocate, "gdImageColorAllocate") &&
                            library->bind(api.colorClosest, "gdImageColorClosest") &&
                            library->bind(api.setPixel, "gdImageSetPixel") &&
                            library->bind(api.encodeGif, "gdImageGifPtr") &&
                            library->bind(api.free, "gdFree");
    return isComplete ? std::optional(api) : std::nullopt;
}

const std::optional<Gd>& gd() {
    // Tried once, on first use; a failure is remembered too, and the library is not looked for
    // again.
    static const std::optional<Gd> api = loadGd();
    return api;
}

// libgd answers with a negative index when it has no such colour or no room, which becomes an
// empty optional here.
std::optional<int> askPalette(PaletteFunction function, void* image, platform::Color color) {
    const int index =
        function(image, platform::redOf(color), platform::greenOf(color), platform::blueOf(color));
    return index >= 0 ? std::optional(index) : std::nullopt;
}

}  // namespace

void CGifBuilder::Destroyer::operator()(void* image) const {
    // There is an image to destroy only if `gd` had a value when it was created, so no check is
    // needed.
    gd()->destroy(image);
}

bool CGifBuilder::CreateFromBitmap(const platform::DibView& picture) {
    DestroyImage();
    // The remembered index belongs to the old image's palette and would be wrong in the new one.
    lastColor_.reset();
    if (picture.bits && picture.hasKnownDepth() && gd())
        image_.reset(gd()->create(picture.size.width, picture.size.height));
    if (!image_)
        return false;
    // The order matters once the palette fills up: colours met first, from the bottom row upwards,
    // get their exact entry.
    for (std::int32_t y = picture.size.height - 1; y >= 0; --y) {
        for (std::int32_t x = 0; x < picture.size.width; ++x)
            SetPixelRgb(y, x, picture.pixel(x, y));
    }
    return true;
}

// Through memory, because libgd says nothing about the writes that it makes itself.
bool CGifBuilder::Save(std::string_view path) const {
    if (!image_)
        return false;
    int size = 0;
    // The buffer comes from libgd's own allocator, so it must go back through `gdFree`.
    const std::unique_ptr<void, decltype(Gd::free)> gif(gd()->encodeGif(image_.get(), &size),
                                                        gd()->free);
    if (!gif || size <= 0)
        return false;
    const std::span bytes(static_cast<const std::uint8_t*>(gif.get()),
                          static_cast<std::size_t>(size));
    // Every complete GIF ends with this byte, so output that was cut short is not written. The
    // size test above makes `back` valid.
    return bytes.back() == GIF_TRAILER && platform::writeFile(path, bytes);
}

void CGifBuilder::SetPixelRgb(std::int32_t y, std::int32_t x, platform::Color color) {
    // Runs of one colour need only one palette search. After a reset `lastColor_` is empty, so the
    // first pixel is always looked up.
    if (color != lastColor_) {
        lastColor_ = color;
        lastIndex_ = ResolveColor(color);
    }
    gd()->setPixel(image_.get(), x, y, lastIndex_);
}

int CGifBuilder::ResolveColor(platform::Color color) {
    const auto index = FindOrAllocateColor(color);
    // The palette is full, so the nearest entry has to do.
    if (!index)
        return askPalette(gd()->colorClosest, image_.get(), color).value_or(0);
    // Reserves the rest of the palette for a spread of common colours, so that later ones find
    // something near. This comes round again whenever the colour at that index returns, but then
    // the exact search finds the entries already there.
    if (*index == LAST_INDEX_BEFORE_STATIC_COLORS)
        AddStaticColors();
    return *index;
}

std::optional<int> CGifBuilder::FindOrAllocateColor(platform::Color color) {
    const auto index = askPalette(gd()->colorExact, image_.get(), color);
    return index ? index : askPalette(gd()->colorAllocate, image_.get(), color);
}

void CGifBuilder::AddStaticColors() {
    // A static colour that the picture already used takes no second entry, which leaves its place
    // free for a later colour.
    for (const platform::Color color : STATIC_COLORS)
        FindOrAllocateColor(color);
}

}  // namespace vexal
