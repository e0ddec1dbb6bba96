#include "traversal/text_entities.h"

#include "entities/text/text.h"

namespace vexal {
namespace {

/// The header variable ATTMODE.
enum class AttributeMode : std::int16_t { None = 0, Normal = 1, All = 2 };

bool isShown(const ResolvedEntity& entity, const TextBody& body) {
    const auto mode = static_cast<AttributeMode>(entity.drawing().header.attmode);
    const bool visible = !body.attributeFlags.has(AttributeFlag::Invisible);
    switch (entity.header.kind) {
    case EntityKind::Attrib:
        return mode == AttributeMode::All || (mode == AttributeMode::Normal && visible);
    case EntityKind::Attdef:
        // In a block, an attribute takes the place of any definition that is not constant.
        return visible && body.attributeFlags.has(AttributeFlag::Constant) &&
               (mode == AttributeMode::Normal || mode == AttributeMode::All);
    default:
        return true;
    }
}

}  // namespace

void drawTextEntity(const ResolvedEntity& entity, const TextBody& body) {
    if (entity.header.kind == EntityKind::Attdef && !entity.level->isNested())
        drawText(entity, body, body.tag);
    else if (isShown(entity, body))
        drawText(entity, body, body.text);
}

}  // namespace vexal
