/*
 * Finds a font by name for a drawing, loads it if need be and keeps it as long as the drawing's
 * `DrawingFonts` live. `loadFont` goes through `findFont`, which turns away names lately found
 * missing, and `searchOnce`, which repeats no search with the same arguments, to a `FontSearch`.
 * That tries the built-in GDT, the loaded fonts, then a file or an installed font. `fontList` owns
 * the loaded records, while the maps and callers hold plain pointers to them. A search that gives
 * nothing ends in the caller's default font.
 */
#include "entities/text/font_manager.h"

#include "entities/text/builtin_fonts.h"
#include "entities/text/font_file.h"
#include "filelayer/database/drawing.h"
#include "filelayer/database/kit.h"
#include "platform/files.h"

#include <charconv>
#include <map>
#include <tuple>

namespace vexal {
namespace {

constexpr std::size_t MAX_MISSING_FONTS = 5;
constexpr std::size_t MAX_FONT_FILE_SIZE = 64 << 20;
constexpr int OS_FONT_HEIGHT = 1000;

/// What came of looking for a font.
struct Search {
    const FontRecord* font = nullptr;
    bool notFound = false;  ///< As against found and of no use; the host is told of this.
};

/// A name or a path, and for an installed font its face and style.
using FontKey = std::tuple<std::string, std::string, std::int32_t>;
using FontIndex = std::map<FontKey, const FontRecord*>;

template <typename Text>
using SearchKey = std::tuple<Text, Text, std::int32_t, FontKinds::Bits>;

/// Lets a search be looked up without copying its names.
struct SearchOrder {
    using is_transparent = void;
    using Key = SearchKey<std::string_view>;

    // Stored keys hold strings and lookups hold views; both convert to `Key` without copying
    // characters.
    bool operator()(const Key& a, const Key& b) const { return a < b; }
};

}  // namespace

struct DrawingFonts {
    // A deque, because adding at its end leaves earlier records in place, and `byName`, `byPath`
    // and `searches` point to them.
    std::deque<FontRecord> fontList;
    FontIndex byName, byPath;

    /// The latest names that gave no font, the oldest first. The host is not told of them again.
    std::vector<std::string> missingFonts;

    /// By the arguments of `loadFont`, so that no text makes the same search as an earlier one.
    std::map<SearchKey<std::string>, Search, SearchOrder> searches;
};

namespace {

/// A name taken apart.
struct FontName {
    std::string name;
    FontFace face;
    bool isOs = false;
    bool hasOptions = false;  ///< Then `name` is that of a face.

    // A shape font's key leaves out face and style, which play no part in finding its file. For an
    // installed font both count, so two styles of one face are kept apart.
    FontKey key() const {
        return isOs ? FontKey{name, face.name, face.style} : FontKey{name, {}, 0};
    }
};

bool contains(std::string_view text, std::string_view part) {
    return text.find(part) != text.npos;
}

/// What follows an option's two letters; empty when the name has no such option.
std::string_view optionValue(std::string_view name, std::string_view option) {
    const std::size_t start = name.find(option);
    return start == name.npos ? std::string_view() : name.substr(start + option.size());
}

/// The style word that the options of a name ask for; nothing when it has none.
std::optional<std::int32_t> styleFromOptions(std::string_view name) {
    // Tells "no options" from a style of 0: "Arial|b0" gives 0, while "Arial|b" has no value and
    // gives nothing. "Arial|b1|i0|c238|p34" gives `BOLD | 238 << 8 | 34`, as `from_chars` stops at
    // the next bar.
    std::optional<std::uint32_t> style;
    const auto addFlag = [&](std::string_view option, std::uint32_t flag) {
        if (const auto value = optionValue(name, option); !value.empty())
            style = style.value_or(0) | (value.front() == '0' ? 0 : flag);
    };
    const auto addNumber = [&](std::string_view option, int shift) {
        if (const auto value = optionValue(name, option); !value.empty()) {
            std::uint32_t number = 0;
            std::from_chars(value.data(), value.data() + value.size(), number);
            style = style.value_or(0) | number << shift;
        }
    };
    addFlag("|b", TrueTypeFontRequest::BOLD);
    addFlag("|i", TrueTypeFontRequest::ITALIC);
    addNumber("|c", 8);
    addNumber("|p", 0);
    return style;
}

std::string completeShapeFontName(std::string_view name) {
    constexpr std::string_view EXTENSION = ".shx";
    std::string complete(name);
    // "txt" becomes "TXT.SHX", while a name with a dot four places from its end, such as
    // "font.pfb", keeps its extension.
    if (name.size() <= EXTENSION.size() || name[name.size() - EXTENSION.size()] != '.')
        complete += EXTENSION;
    return upperCaseName(complete, kit().codePage);
}

// A face, a TrueType extension or a "|b" makes it an installed font's name; anything else is a
// shape file's. "Arial|b1" becomes the name "Arial" with the style from its options, which
// replaces that of `face`.
FontName parseFontName(std::string_view name, FontFace face) {
    constexpr std::array OS_MARKS{"|b", ".ttc", ".TTC", ".ttf", ".TTF"};
    const auto isInName = [&](std::string_view mark) { return contains(name, mark); };
    if (face.name.empty() && std::ranges::none_of(OS_MARKS, isInName))
        return {completeShapeFontName(name), face};
    if (const auto style = styleFromOptions(name))
        return {std::string(name.substr(0, name.find('|'))), {face.name, *style}, true, true};
    return {std::string(name), {face.name, isInName("|") ? 0 : face.style}, true};
}

bool namesShapeFile(const FontName& font, std::string_view stem) {
    return equalNamesNoCase(font.name, stem) ||
           equalNamesNoCase(font.name, completeShapeFontName(stem));
}

const FontRecord* findLoadedFont(const FontIndex& index, const FontKey& key) {
    const auto found = index.find(key);
    return found == index.end() ? nullptr : found->second;
}

/// One search of the loaded fonts, the file system and the installed fonts.
class FontSearch {
public:
    FontSearch(DrawingRecord& drawing, std::string_view name, FontKinds accepted, FontFace face)
        : drawing_(drawing), fonts_(*drawing.fonts), givenName_(name), accepted_(accepted),
          wanted_(parseFontName(name, face)) {}

    Search run() {
        // This comes before the host's hooks and the files, so the name never leads to a font
        // file, and the accepted kinds are not asked.
        if (namesShapeFile(wanted_, "gdt"))
            return {&builtinGdtFont()};
        if (const FontRecord* font = findFontByName())
            return acceptIfSuitable(font);

        const Search search = wanted_.isOs ? findOsFont(wanted_.name) : findShapeFont();
        // For AMGDT a file of its own goes first. The built-in font steps in only if none is
        // found, and the host is then not told.
        if (search.notFound && namesShapeFile(wanted_, "amgdt"))
            return {&builtinGdtFont()};
        return search;
    }

private:
    const FontRecord* findFontByName() const {
        return findLoadedFont(fonts_.byName, wanted_.key());
    }
    const FontRecord* findFontByPath(const FontKey& path) const {
        return findLoadedFont(fonts_.byPath, path);
    }

    /// A name that can only be an installed font's gets that font, whatever was hoped for.
    Search acceptIfSuitable(const FontRecord* font) const {
        // A refused font leaves `notFound` false, so the host is not told. The font itself stays
        // loaded for searches that accept it.
        const bool suitable = font->kind.has(accepted_) || (wanted_.isOs && wantsMainFont());
        return {suitable ? font : nullptr};
    }

    bool wantsMainFont() const { return accepted_.has(MAIN_FONTS); }

    Search findShapeFont() {
        const FindFileCallback locate = kit().findFileHook;
        const std::string path = locate ? locate(wanted_.name, drawing_.userData) : wanted_.name;
        // If the file is not where the host's hook puts it, the name as given, not the completed
        // one, is looked for among the installed fonts.
        if (locate && accepted_.has(FONT_OS) && !contains(wanted_.name, ".PFB") &&
            !platform::fileExists(path))
            return findOsFont(givenName_);
        // A path with a dot but no ".SHX" counts as found but of no use, and is not read. A path
        // without any dot goes on.
        if (contains(path, ".") && !contains(upperCaseAscii(path), ".SHX"))
            return {};

        const FontKey key{upperCaseName(path, kit().codePage), {}, 0};
        // Several names may lead to one path; the file is read only for the first.
        if (const FontRecord* font = findFontByPath(key))
            return acceptIfSuitable(font);
        auto bytes = platform::readFile(path, MAX_FONT_FILE_SIZE);
        if (!bytes)
            return {.notFound = true};
        auto font = readFontFile(std::move(*bytes));
        return font ? acceptIfSuitable(keep(std::move(*font), key)) : Search{};
    }

    Search findOsFont(std::string_view name) {
        TrueTypeFontRequest request = resolveTrueTypeFont(name);
        const std::string& path = request.fileName.empty() ? request.faceName : request.fileName;
        if (path.empty())
            return {.notFound = true};

        // The key takes its copies before `fileName`, to which `path` may refer, is overwritten
        // and the request is moved away. Its style is the request's, which the resolver can
        // change.
        const FontKey key{upperCaseName(path, kit().codePage), request.faceName, request.style};
        if (const FontRecord* font = findFontByPath(key))
            return acceptIfSuitable(font);
        request.fileName = std::get<0>(key);
        return acceptIfSuitable(
            keep({.request = std::move(request), .kind = FONT_OS, .above = OS_FONT_HEIGHT}, key));
    }

    /// Both names of the request come back empty when the host has no such font.
    TrueTypeFontRequest resolveTrueTypeFont(std::string_view name) const {
        TrueTypeFontRequest request{.style = wanted_.face.style};
        if (const TrueTypeFontResolver resolve = kit().trueTypeResolverHook) {
            // Options mean that the name is a face's, so the host gets it as such, with no file
            // name. Without a hook both names stay empty, which `findOsFont` takes as not found.
            request.fileName = wanted_.hasOptions ? std::string_view() : name;
            request.faceName = wanted_.hasOptions ? name : wanted_.face.name;
            resolve(request, drawing_.userData);
        }
        return request;
    }

    const FontRecord* keep(FontRecord loaded, const FontKey& path) {
        FontRecord& font = fonts_.fontList.emplace_back(std::move(loaded));
        font.path = std::get<0>(path);
        font.name = wanted_.name;
        font.kind.set(FONT_SIMPLEX6, platform::fileNameOf(font.path) == "SIMPLEX6.SHX");
        fonts_.byPath.emplace(path, &font);
        // An installed font that answered a shape file's name is not entered under that name: a
        // later search for shape fonts only would stop at it and be refused.
        if (font.isOs() == wanted_.isOs)
            fonts_.byName.emplace(wanted_.key(), &font);
        return &font;
    }

    DrawingRecord& drawing_;
    DrawingFonts& fonts_;
    std::string_view givenName_;
    FontKinds accepted_;
    FontName wanted_;
};

Search searchOnce(DrawingRecord& drawing, std::string_view name, FontKinds accepted,
                  FontFace face) {
    auto& searches = drawing.fonts->searches;
    const SearchOrder::Key arguments{name, face.name, face.style, accepted.bits()};
    auto found = searches.find(arguments);
    if (found == searches.end())
        found = searches.emplace(arguments, FontSearch(drawing, name, accepted, face).run()).first;
    return found->second;
}

bool isMissingFont(const DrawingFonts& fonts, std::string_view name) {
    return std::ranges::find(fonts.missingFonts, name) != fonts.missingFonts.end();
}

void addMissingFont(DrawingFonts& fonts, std::string_view name) {
    // A name pushed out of the list can be searched for again. `searches` then answers at once for
    // the same arguments, but the host may be told once more.
    if (fonts.missingFonts.size() == MAX_MISSING_FONTS)
        fonts.missingFonts.erase(fonts.missingFonts.begin());
    fonts.missingFonts.emplace_back(name);
}

const FontRecord* findFont(DrawingRecord& drawing, std::string_view name, FontKinds accepted,
                           FontFace face) {
    if (!drawing.fonts)
        drawing.fonts = std::make_shared<DrawingFonts>();
    // An empty face name matches nothing here: `loadFont` stops a search with both names empty, so
    // no empty name gets on the list. The accepted kinds play no part in this test.
    if (isMissingFont(*drawing.fonts, name) || isMissingFont(*drawing.fonts, face.name))
        return nullptr;

    const Search search = searchOnce(drawing, name, accepted, face);
    if (!search.font) {
        const std::string_view missing = name.empty() ? face.name : name;
        addMissingFont(*drawing.fonts, missing);
        if (search.notFound && kit().fontNotFoundHook)
            kit().fontNotFoundHook(missing, drawing.userData);
    }
    return search.font;
}

}  // namespace

// Without such items the face has no name and `ANY_STYLE`; of several of one kind the last counts.
FontFace faceOf(const TextStyleRecord& style) {
    FontFace face;
    for (const XdataItem& item : style.xdata()) {
        if (item.code == XDATA_TEXT)
            face.name = item.text();
        else if (item.code == XDATA_INT32)
            face.style = static_cast<std::int32_t>(item.integer());
    }
    return face;
}

const FontRecord* loadFont(DrawingRecord& drawing, std::string_view name, FontKinds accepted,
                           const FontRecord* defaultFont, FontFace face) {
    if (name.empty() && face.name.empty())
        return defaultFont;
    const FontRecord* font = catchAllocationFailure(
        Error::AllocShapeFile, [&] { return findFont(drawing, name, accepted, face); });
    return font ? font : defaultFont;
}

TextFonts loadStyleFonts(DrawingRecord& drawing, const TextStyleRecord& style) {
    // Naming a big font is enough to narrow the choice, even if that font then cannot be loaded.
    const FontKinds accepted = mainFontKinds(!style.bigFontFile.empty());
    return {loadFont(drawing, style.fontFile, accepted, &builtinSimplexFont(), faceOf(style)),
            loadFont(drawing, style.bigFontFile, FONT_BIGFONT, nullptr)};
}

// Pointers to loaded fonts end here unless something else shares the `DrawingFonts`; those to the
// built-in fonts stay valid.
void freeAllFonts(DrawingRecord& drawing) {
    drawing.fonts.reset();
}

}  // namespace vexal
