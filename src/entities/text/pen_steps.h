// A character of a shape font, read once into the moves of its pen. A text uses the same few
// characters again and again, and each further use then costs only those moves.
#pragma once

#include "math/points.h"

#include <array>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace vexal {

/// One thing that a glyph does with the pen. Its numbers are those that reading the byte code
/// worked out before it added them to the pen, so that replaying the steps from any pen does the
/// very arithmetic that reading the glyph there would have done.
struct PenStep {
    enum class Kind : std::uint8_t {
        Move,       ///< `offset` is added to the pen.
        Line,       ///< The same, and the way is stroked.
        Arc,        ///< The centre is the pen less `offset`; the pen goes on to centre + `exit`.
        Bulge,      ///< To the pen + `offset`, round a circle that `sweep` gives; stroked.
        Push,       ///< The pen is put aside, as code 5 does.
        Pop,        ///< And taken back, as code 6 does.
        EnterPart,  ///< A part of a big font is placed at the pen + `offset`,
        LeavePart,  ///< and the pen comes back to where it was before.
    };

    Kind kind = Kind::Move;
    bool stroked = false;    ///< Arc: drawn, and not only followed.
    bool clockwise = false;  ///< Bulge.
    Point2d offset, exit;
    double radius = 0;
    double start = 0, end = 0;  ///< Arc: counter-clockwise, `end` being the larger.
    double sweep = 0;           ///< Bulge: the angle that the arc spans.
};

/// A glyph as its pen draws it, from wherever that starts.
struct GlyphStrokes {
    std::vector<PenStep> steps;
    Point2d endScale{1, 1};  ///< Where the glyph leaves the scale, for the glyph after it.
    bool endsPenDown = true;
    /// It calls other shapes, and so depends on the other font of the text as well.
    bool callsSubshapes = false;
    std::uint64_t work = 0;  ///< What reading it cost the work budget.
};

/// The glyphs of one font that have been read, by where their definitions start and by the scale
/// and the direction that they were read in. It keeps no more than its limits allow, so that a
/// font of many large glyphs keeps the first ones that it meets and reads the rest every time.
class GlyphCache {
public:
    static constexpr std::size_t MAX_GLYPHS = 4096;
    static constexpr std::size_t MAX_STEPS = 32768;

    struct Key {
        std::size_t position = 0;
        Point2d scale{1, 1};
        bool vertical = false;
    };

    GlyphCache() = default;
    /// A copy asks its own glyphs first, and not those of the original.
    GlyphCache(const GlyphCache& other) : glyphs_(other.glyphs_), steps_(other.steps_) {}
    GlyphCache& operator=(const GlyphCache& other) {
        if (this != &other)
            *this = GlyphCache(other);
        return *this;
    }
    GlyphCache(GlyphCache&&) = default;
    GlyphCache& operator=(GlyphCache&&) = default;
    ~GlyphCache() = default;

    const GlyphStrokes* find(const Key& key) const;

    /// What is now kept; nothing, and `strokes` left as they are, when there is no room for them.
    const GlyphStrokes* keep(const Key& key, GlyphStrokes&& strokes);

    std::size_t glyphCount() const { return glyphs_.size(); }
    std::size_t stepCount() const { return steps_; }

private:
    /// Scales are told apart by their bits, so that each one finds what it would have read.
    struct KeyHash {
        std::size_t operator()(const Key& key) const;
    };
    struct KeyEqual {
        bool operator()(const Key& a, const Key& b) const;
    };

    /// The glyphs last found, by their position: a text uses the same few again and again, and
    /// this is quicker to ask than the map. A glyph in the map stays where it is while the map
    /// lives, even when the map itself moves.
    struct Recent {
        Key key;
        const GlyphStrokes* strokes = nullptr;
    };
    static constexpr std::size_t RECENT_SLOTS = 64;

    std::unordered_map<Key, GlyphStrokes, KeyHash, KeyEqual> glyphs_;
    std::size_t steps_ = 0;
    mutable std::array<Recent, RECENT_SLOTS> recent_;
};

}  // namespace vexal
