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

/// Latin-1 and Latin Extended-A without their accents.
constexpr char16_t FIRST_ACCENTED_LETTER = u'\u00C0';
constexpr std::string_view PLAIN_LETTERS =
    "AAAAAAACEEEEIIIIDNOOOOOxOUUUUYPsaaaaaaaceeeeiiiidnooooo/ouuuuypy"
    "AaAaAaCcCcCcCcDdDdEeEeEeEeEeGgGgGgGgHhHhIiIiIiIiIiJjJjKkkLlLlLlL"
    "lLlNnNnNnnNnOoOoOoOoRrRrRrSsSsSsSsTtTtTtUuUuUuUuUuUuWwYyYZzZzZzs";

/// The marks that have a near relation in ASCII, and those relations.
constexpr std::u16string_view MARKS =
    u"\u00A0\u00AB\u00AD\u00B2\u00B3\u00B4\u00B5\u00B7\u00B9\u00BB"
    u"\u2010\u2013\u2014\u2018\u2019\u201A\u201C\u201D\u201E\u2022\u2212";
constexpr std::string_view PLAIN_MARKS = " <-23'u.1>"
                                         "---'',\"\"\"*-";
static_assert(MARKS.size() == PLAIN_MARKS.size());

}  // namespace

bool createBuiltinFonts() {
    return catchAllocationFailure(Error::AllocShapeFile, [] {
        auto simplex = readBuiltinFont("SIMPLEX.SHX"), gdt = readBuiltinFont("GDT.SHX");
        if (!simplex || !gdt) {
            setErrorNumber(Error::NoInitData);
            return false;
        }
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

std::optional<std::uint16_t> similarSimplexShape(char16_t character) {
    const auto isOneOf = [&](std::u16string_view set) { return set.find(character) != set.npos; };
    if (isOneOf(u"\u00B0\u00BA"))
        return degreeCharCode(FONT_SHAPES_11);
    if (isOneOf(u"\u00B1"))
        return plusMinusCharCode(FONT_SHAPES_11);
    if (isOneOf(u"\u00D8\u00F8\u2205\u2300"))
        return diameterCharCode(FONT_SHAPES_11);
    if (isOneOf(MARKS))
        return PLAIN_MARKS[MARKS.find(character)];

    const auto letter = static_cast<std::size_t>(character - FIRST_ACCENTED_LETTER);
    if (letter < PLAIN_LETTERS.size())
        return PLAIN_LETTERS[letter];
    return std::nullopt;
}

}  // namespace vexal
