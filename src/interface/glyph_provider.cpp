/*
 * Resolves a font request to an installed face and later reads that face's characters as outlines.
 * The two calls meet in one cache: resolveTrueTypeFace records the accepted face there and writes
 * its full name into the request, and traceGlyphOutline finds the face again by that name.
 * Resolving stores only the description; the font itself is created when a first glyph is traced,
 * and glyphs are kept from then on. While there is no cache, before initGlyphProvider or after
 * termGlyphProvider, resolving empties the names and tracing gives an empty outline.
 */
#include "interface/glyph_provider.h"

#include "filelayer/database/text.h"
#include "math/numbers.h"
#include "platform/files.h"

#include <algorithm>
#include <list>
#include <unordered_map>

namespace vexal {

namespace {

using platform::Font;
using platform::FontDescription;
using platform::InstalledFace;
using Request = TrueTypeFontRequest;

constexpr double CAP_HEIGHT = 1000;

/// A face that has been accepted, with the glyphs that have been read from it.
class FontCacheNode {
public:
    FontCacheNode(std::string fullName, FontDescription font)
        : name_(std::move(fullName)), font_(std::move(font)) {}

    bool is(const InstalledFace& face) const {
        return name_ == face.fullName && font_ == face.description;
    }

    // Weight and italics are not compared here. The full name has to be equal, and the charset too
    // unless any style will do.
    bool serves(const Request& request) const {
        return name_ == request.faceName &&
               (request.style == Request::ANY_STYLE || font_.charset == request.characterSet());
    }

    // An empty map marks a face that was never traced. The first call adds an entry even if it
    // fails, so a font that cannot be created is tried once and its glyphs then stay empty.
    const std::optional<platform::Glyph>& glyph(char16_t character) {
        if (glyphs_.empty())
            scaledFont_ = createScaledFont();
        const auto [entry, isNew] = glyphs_.try_emplace(character);
        if (isNew && scaledFont_)
            entry->second = scaledFont_->glyph(character);
        return entry->second;
    }

private:
    // Works in two passes: the font is created at its described height, a reference glyph is
    // measured, and the font is created again in proportion. A height of 1500 whose A reaches 1200
    // becomes 1500 / 1200 * 1000 = 1250; a negative height keeps its sign.
    std::unique_ptr<Font> createScaledFont() const {
        auto designed = Font::create(font_);
        if (!designed)
            return nullptr;
        const platform::FontMetrics metrics = designed->metrics();
        // A font whose range leaves out the letter A is measured by its default character instead.
        const bool hasA = metrics.firstCharacter <= u'A' && metrics.lastCharacter >= u'A';
        const auto reference = designed->glyph(hasA ? u'A' : metrics.defaultCharacter);
        // A top of zero would divide by zero and a negative one would turn the sign of the height,
        // so such a font keeps its described size.
        if (!reference || reference->top <= 0)
            return designed;
        FontDescription scaled = font_;
        scaled.height =
            saturate<std::int32_t>(static_cast<double>(font_.height) / reference->top * CAP_HEIGHT);
        return Font::create(scaled);
    }

    std::string name_;
    FontDescription font_;
    std::unique_ptr<Font> scaledFont_;
    std::unordered_map<char16_t, std::optional<platform::Glyph>> glyphs_;
};

struct FontCache {
    std::list<FontCacheNode> nodes;  ///< The one resolved last comes first.
    // Points into `nodes`. A list keeps its elements in place when others are added or spliced,
    // and none is erased, so this holds until the whole cache is reset.
    FontCacheNode* lastUsed = nullptr;
};

constinit std::optional<FontCache> cache;

// A known face is moved to the front rather than added again, which keeps its font and the glyphs
// already read.
void addCachedFont(const InstalledFace& face) {
    std::list<FontCacheNode>& nodes = cache->nodes;
    const auto known = std::ranges::find_if(nodes, [&](const auto& node) { return node.is(face); });
    if (known != nodes.end())
        nodes.splice(nodes.begin(), nodes, known);
    else
        nodes.emplace_front(face.fullName, face.description);
}

// Several nodes can serve one request, for example the same name with two charsets when any style
// will do. The first match wins, which is the one resolved last.
FontCacheNode* findCachedFont(const Request& request) {
    const auto node =
        std::ranges::find_if(cache->nodes, [&](const auto& each) { return each.serves(request); });
    return node != cache->nodes.end() ? &*node : nullptr;
}

bool findFontFaceInRegistry(Request& request) {
    // A missing shape font is no reason to have the system list its own.
    if (request.fileName.empty() || upperCaseAscii(request.fileName).ends_with(".SHX"))
        return false;
    // The requested name need only be the beginning of the installed one, so "arial" also fits
    // "ARIALBD.TTF"; the first file listed is taken.
    for (const auto& [title, fileName] : platform::listInstalledFontFiles()) {
        if (startsWithNoCase(fileName, request.fileName)) {
            // "Arial Bold (TrueType)" gives "Arial Bold". A title without that ending is kept
            // whole, since find then returns npos.
            request.faceName = title.substr(0, title.find(" (TrueType)"));
            return true;
        }
    }
    return false;
}

// A relaxed match gives up only the comparison of bold and italic; charset and name must still
// fit.
bool matchFontFamily(const FontDescription& font, const Request& request) {
    if (request.style == Request::ANY_STYLE)
        return true;
    const bool hasCharset =
        font.charset == request.characterSet() || font.charset == platform::CHARSET_ANSI;
    const bool hasStyle =
        font.italic == ((request.style & Request::ITALIC) != 0) &&
        (font.weight > platform::WEIGHT_NORMAL) == ((request.style & Request::BOLD) != 0);
    // Either name may be the longer one: a request for "Arial Bold" fits the family "Arial", and
    // the other way round.
    const bool hasName = startsWithNoCase(font.faceName, request.faceName) ||
                         startsWithNoCase(request.faceName, font.faceName);
    return hasCharset && (hasStyle || request.relaxedMatch) && hasName;
}

/// Takes the first of the faces installed under `name` that matches the request.
bool acceptFace(std::string_view name, Request& request) {
    const bool anyStyle = request.style == Request::ANY_STYLE;
    const std::uint8_t charset = anyStyle ? platform::CHARSET_ANY : request.characterSet();
    for (InstalledFace& face : platform::enumerateFaces(name, charset)) {
        if (!matchFontFamily(face.description, request))
            continue;
        // A face accepted for its ANSI charset takes on the requested one, or `serves` would not
        // find it again for this same request.
        if (!anyStyle)
            face.description.charset = charset;
        addCachedFont(face);
        request.faceName = face.fullName;
        return true;
    }
    return false;
}

// Tries the strictest match first and loosens it step by step. The changes to relaxedMatch and
// style stay in the caller's request.
bool resolveFace(Request& request) {
    if (request.faceName.empty()) {
        request.fileName = std::string(platform::fileNameOf(request.fileName));
        if (!findFontFaceInRegistry(request))
            return false;
    }
    // This is a copy because acceptFace overwrites request.faceName while it holds a view of the
    // name.
    const std::string name = request.faceName;
    if (acceptFace(name, request))
        return true;
    request.relaxedMatch = true;
    if (acceptFace(name, request))
        return true;
    // This face exists only in bold, which drawings do not say.
    if (name == "Haettenschweiler") {
        request.style |= Request::BOLD;
        return acceptFace(name, request);
    }
    // An "@" asks for the vertical form of a face.
    return name.starts_with('@') && acceptFace(name.substr(1), request);
}

// From (0,0), a segment with control (10,0) and end (10,10) adds (5,0), (10,5) and (10,10). Points
// equal to the one before are dropped.
std::vector<Point2d> flattenContour(const platform::GlyphContour& contour, Point2d pen) {
    std::vector<Point2d> chain;
    chain.reserve(3 * contour.segments.size() + 2);
    const auto addContourPoint = [&](platform::PointF relative) {
        const Point2d point = pen + Point2d{relative.x, relative.y};
        if (chain.empty() || point != chain.back())
            chain.push_back(point);
    };
    platform::PointF from = contour.start;
    for (const platform::GlyphSegment& segment : contour.segments) {
        if (segment.control) {
            addContourPoint((from + *segment.control) * 0.5);
            addContourPoint((*segment.control + segment.end) * 0.5);
        }
        addContourPoint(segment.end);
        from = segment.end;
    }
    // The start is added last, so the chain may begin elsewhere and is then closed onto its own
    // first point. A contour without segments still gets this one point, so back() and front()
    // exist.
    addContourPoint(contour.start);
    if (chain.back() != chain.front())
        chain.push_back(chain.front());
    return chain;
}

}  // namespace

void initGlyphProvider() {
    cache.emplace();
}

void termGlyphProvider() {
    cache.reset();
}

void resolveTrueTypeFace(TrueTypeFontRequest& request, void*) {
    if (!cache || !resolveFace(request)) {
        request.fileName.clear();
        request.faceName.clear();
    }
}

int traceGlyphOutline(std::uint16_t code, Point2d pen, const TrueTypeFontRequest& request,
                      GlyphOutline& outline, void*) {
    outline = {};
    if (!cache)
        return 0;
    // Only tracing makes a face the last used one; resolving it does not. Until some request has
    // hit the cache, the outline stays empty.
    if (FontCacheNode* node = findCachedFont(request))
        cache->lastUsed = node;
    if (cache->lastUsed) {
        if (const auto& glyph = cache->lastUsed->glyph(code))
            outline = convertGlyphOutline(*glyph, pen);
    }
    return 0;
}

// A glyph without contours, such as a space, keeps its advance but gets no flags.
GlyphOutline convertGlyphOutline(const platform::Glyph& glyph, Point2d pen) {
    GlyphOutline outline{.advance = static_cast<double>(glyph.advance)};
    for (const platform::GlyphContour& contour : glyph.contours)
        outline.contours.push_back(flattenContour(contour, pen));
    if (!outline.contours.empty())
        outline.flags = Flags(GLYPH_DRAW_FILLED) | GLYPH_FREE_AFTER_USE;
    return outline;
}

}  // namespace vexal
