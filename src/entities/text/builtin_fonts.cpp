#include "entities/text/builtin_fonts.h"

#include "entities/text/font_file.h"
#include "filelayer/database/kit.h"

namespace vexal {
namespace {

struct BuiltinFonts {
    FontRecord simplex, gdt;
};

BuiltinFonts& builtinFonts() {
    static BuiltinFonts fonts;
    return fonts;
}

std::optional<FontRecord> readBuiltinFont(std::string_view fileName) {
    auto section = readInitSection(fileName);
    auto font = section ? readFontFile(std::move(*section)) : std::nullopt;
    if (font)
        font->path = fileName;
    return font;
}

}  // namespace

bool createBuiltinFonts() {
    return catchAllocationFailure(Error::AllocShapeFile, [] {
        auto simplex = readBuiltinFont("SIMPLEX.SHX"), gdt = readBuiltinFont("GDT.SHX");
        if (!simplex || !gdt) {
            setErrorNumber(Error::NoInitData);
            return false;
        }
        // It holds the signs at 127 as the oldest fonts did, but its 248 is the ø of Latin-1 and
        // not the degree sign of a font for a DOS code page.
        simplex->kind = FONT_SHAPES_11;
        simplex->numberedInLatin1 = true;
        gdt->kind.set(FONT_BUILTIN_GDT);
        builtinFonts() = {std::move(*simplex), std::move(*gdt)};
        return true;
    });
}

void freeBuiltinFonts() {
    builtinFonts() = {};
}

const FontRecord& builtinSimplexFont() {
    return builtinFonts().simplex;
}

const FontRecord& builtinGdtFont() {
    return builtinFonts().gdt;
}

}  // namespace vexal
