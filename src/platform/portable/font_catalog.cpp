/*
 * Reads the outline faces that Fontconfig lists for the system into one sorted vector, at the
 * first lookup, and answers every later lookup from it. Names are compared without regard to case,
 * and the searches keep the vector's order, so plainer faces come first. The search for a nearest
 * face tries the asked name, then the family that Fontconfig would substitute, and ranks what it
 * found with the same distance that sorted the vector. Results are pointers into that vector,
 * which does not change once built.
 */
#include "platform/portable/font_catalog.h"

#include "platform/ascii.h"

#include <fontconfig/fontconfig.h>

#include <cstdlib>
#include <tuple>
#include <unordered_map>

namespace vexal::platform {

namespace {

template <typename Object>
using Owned = std::unique_ptr<Object, void (*)(Object*)>;

/// A configuration of our own, so as not to disturb a host that uses Fontconfig too.
FcConfig* configuration() {
    // Null when Fontconfig cannot load its configuration, so the callers test for that before
    // using it.
    static const Owned<FcConfig> config(FcInitLoadConfigAndFonts(), FcConfigDestroy);
    return config.get();
}

std::vector<std::string> textsOf(const FcPattern* pattern, const char* property) {
    std::vector<std::string> texts;
    FcChar8* text = nullptr;
    // The strings belong to the pattern and are copied here. A property that is absent ends the
    // loop at once and gives an empty vector.
    for (int i = 0; FcPatternGetString(pattern, property, i, &text) == FcResultMatch; ++i)
        texts.emplace_back(reinterpret_cast<const char*>(text));
    return texts;
}

// Looks at the first value alone. One of another type, such as the weight range of a variable
// font, also gives the fallback.
int numberOf(const FcPattern* pattern, const char* property, int otherwise) {
    int number = 0;
    return FcPatternGetInteger(pattern, property, 0, &number) == FcResultMatch ? number : otherwise;
}

std::optional<CatalogFace> describe(const FcPattern* pattern) {
    FcBool hasOutlines = FcFalse;
    FcPatternGetBool(pattern, FC_OUTLINE, 0, &hasOutlines);
    const auto paths = textsOf(pattern, FC_FILE), families = textsOf(pattern, FC_FAMILY);
    if (!hasOutlines || paths.empty() || families.empty())
        return std::nullopt;
    const auto fullNames = textsOf(pattern, FC_FULLNAME);
    // Fontconfig has its own weight scale, so regular goes from 80 to 400 and bold from 200 to
    // 700. Oblique counts as italic, being other than roman.
    return CatalogFace{
        .path = paths.front(),
        .index = numberOf(pattern, FC_INDEX, 0),
        .fullName = fullNames.empty() ? families.front() : fullNames.front(),
        .families = families,
        .weight = FcWeightToOpenType(numberOf(pattern, FC_WEIGHT, FC_WEIGHT_REGULAR)),
        .italic = numberOf(pattern, FC_SLANT, FC_SLANT_ROMAN) != FC_SLANT_ROMAN,
        .normalWidth = numberOf(pattern, FC_WIDTH, FC_WIDTH_NORMAL) == FC_WIDTH_NORMAL};
}

// Tuples compare from the left, so width outweighs slant, and slant outweighs weight: for an
// upright 700, an upright 400 beats an italic 700. Path and index break ties, which makes the
// order independent of Fontconfig's. The tuple views the face's path and must not outlive the
// face.
auto distance(const CatalogFace& face, int weight, bool italic) {
    return std::tuple(!face.normalWidth, face.italic != italic,
                      std::abs(std::int64_t{face.weight} - weight), std::string_view(face.path),
                      face.index);
}

std::vector<CatalogFace> readCatalog() {
    const FcFontSet* set =
        configuration() ? FcConfigGetFonts(configuration(), FcSetSystem) : nullptr;
    std::vector<CatalogFace> faces;
    for (int i = 0; set && i < set->nfont; ++i) {
        if (auto face = describe(set->fonts[i]))
            faces.push_back(std::move(*face));
    }
    std::ranges::sort(faces, {},
                      [](const CatalogFace& face) { return distance(face, WEIGHT_NORMAL, false); });
    return faces;
}

std::vector<const CatalogFace*> findFamily(std::string_view name) {
    std::vector<const CatalogFace*> faces;
    for (const CatalogFace& face : installedFaces()) {
        // With no family of that name, familyKnownAs still returns one, so the comparison has to
        // be made again here.
        if (equalsNoCase(face.familyKnownAs(name), name))
            faces.push_back(&face);
    }
    return faces;
}

std::string askSubstituteFamily(const std::string& name) {
    const Owned<FcPattern> wanted(FcPatternCreate(), FcPatternDestroy);
    if (!wanted || !configuration())
        return {};
    FcPatternAddString(wanted.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(name.c_str()));
    FcPatternAddBool(wanted.get(), FC_OUTLINE, FcTrue);
    // Both substitutions have to come before FcFontMatch, which expects a pattern already
    // completed by the configuration's rules and the defaults.
    FcConfigSubstitute(configuration(), wanted.get(), FcMatchPattern);
    FcDefaultSubstitute(wanted.get());
    FcResult result{};
    const Owned<FcPattern> match(FcFontMatch(configuration(), wanted.get(), &result),
                                 FcPatternDestroy);
    const auto face = match ? describe(match.get()) : std::nullopt;
    return face ? face->families.front() : std::string();
}

/// Fontconfig's answer for a family that is not installed, asked once. Fontconfig keeps a little of
/// every match that it makes, which a host that renders the same drawings for months would feel.
std::string substituteFamily(const std::string& name) {
    constexpr std::size_t MOST_REMEMBERED = 256;  // the names come from drawings
    static std::unordered_map<std::string, std::string> answers;
    if (const auto known = answers.find(name); known != answers.end())
        return known->second;
    if (answers.size() >= MOST_REMEMBERED)
        answers.clear();
    // Answers are returned by value, so clearing the map at 256 entries leaves earlier callers'
    // strings alone. An empty answer is remembered too.
    return answers.emplace(name, askSubstituteFamily(name)).first->second;
}

}  // namespace

const std::string& CatalogFace::familyKnownAs(std::string_view name) const {
    const auto family = std::ranges::find_if(
        families, [name](const std::string& candidate) { return equalsNoCase(candidate, name); });
    // Needs at least one family, which describe ensures for the faces of the catalog.
    return family != families.end() ? *family : families.back();
}

const std::vector<CatalogFace>& installedFaces() {
    static const std::vector<CatalogFace> faces = readCatalog();
    return faces;
}

std::vector<const CatalogFace*> findFaces(std::string_view name) {
    std::vector<const CatalogFace*> faces;
    for (const CatalogFace& face : installedFaces()) {
        if (equalsNoCase(face.fullName, name))
            faces.push_back(&face);
    }
    for (const CatalogFace* face : findFamily(name)) {
        // A regular face often has its family's name as its full name, and would be listed twice
        // without this test.
        if (!equalsNoCase(face->fullName, name))
            faces.push_back(face);
    }
    return faces;
}

const CatalogFace* findNearestFace(const FontDescription& description) {
    auto faces = findFaces(description.faceName);
    if (faces.empty())
        faces = findFamily(substituteFamily(description.faceName));
    if (faces.empty())
        return nullptr;
    return std::ranges::min(faces, {}, [&](const CatalogFace* face) {
        return distance(*face, description.weight, description.italic);
    });
}

}  // namespace vexal::platform
