/*
 * Stores glyph strokes in a hash map behind a small table of recent finds. A lookup in the map
 * fills the table; an insertion touches only the map. Both hand out pointers into the map, which
 * later insertions leave valid.
 */
#include "entities/text/pen_steps.h"

#include <bit>

namespace vexal {
namespace {

std::uint64_t bitsOf(double value) {
    return std::bit_cast<std::uint64_t>(value);
}

}  // namespace

std::size_t GlyphCache::KeyHash::operator()(const Key& key) const {
    std::uint64_t hash = key.position * 0x9E3779B97F4A7C15ULL;
    hash ^= bitsOf(key.scale.x) + 0x7F4A7C15ULL + (hash << 6) + (hash >> 2);
    hash ^= bitsOf(key.scale.y) + 0x9E3779B9ULL + (hash << 6) + (hash >> 2);
    return static_cast<std::size_t>(hash ^ (key.vertical ? 1 : 0));
}

bool GlyphCache::KeyEqual::operator()(const Key& a, const Key& b) const {
    // Zero and minus zero differ here as they do in the hash, since equal keys must hash alike.
    return a.position == b.position && a.vertical == b.vertical &&
           bitsOf(a.scale.x) == bitsOf(b.scale.x) && bitsOf(a.scale.y) == bitsOf(b.scale.y);
}

const GlyphStrokes* GlyphCache::find(const Key& key) const {
    // Positions 64 apart share a slot, so the whole key is compared.
    Recent& recent = recent_[key.position % RECENT_SLOTS];
    if (recent.strokes && KeyEqual{}(recent.key, key))
        return recent.strokes;
    const auto found = glyphs_.find(key);
    if (found == glyphs_.end())
        return nullptr;
    recent = {key, &found->second};
    return recent.strokes;
}

const GlyphStrokes* GlyphCache::keep(const Key& key, GlyphStrokes&& strokes) {
    const std::size_t count = strokes.steps.size();
    // The subtraction cannot wrap, as steps_ stays within MAX_STEPS.
    if (glyphs_.size() == MAX_GLYPHS || count > MAX_STEPS - steps_)
        return nullptr;
    strokes.steps.shrink_to_fit();
    // A key already present keeps its strokes, and the new ones are not counted.
    const auto [kept, added] = glyphs_.try_emplace(key, std::move(strokes));
    if (added)
        steps_ += count;
    return &kept->second;
}

}  // namespace vexal
