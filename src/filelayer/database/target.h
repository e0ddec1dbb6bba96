// What a handle in a drawing refers to, for the code that treats all references alike.
#pragma once

#include "filelayer/database/drawing.h"

namespace vexal {

/// What a reference must lead to.
enum class Target {
    Any,
    AnyEntity,
    AnyObject,
    Block,
    Layer,
    Linetype,
    TextStyle,
    ShapeStyle,  ///< a text style too, but one that no other can stand in for
    DimStyle,
    Ucs,
    AppId,
};

/// Calls `visit` with the symbol table that `target` stands for, if it stands for one.
template <typename Drawing, typename Visitor>
void visitTable(Drawing& drawing, Target target, Visitor visit) {
    // clang-format off
    switch (target) {
    case Target::Block:      return visit(drawing.blocks);
    case Target::Layer:      return visit(drawing.layers);
    case Target::Linetype:   return visit(drawing.linetypes);
    case Target::TextStyle:
    case Target::ShapeStyle: return visit(drawing.textStyles);
    case Target::DimStyle:   return visit(drawing.dimStyles);
    case Target::Ucs:        return visit(drawing.ucss);
    case Target::AppId:      return visit(drawing.appIds);
    default:                 return;
    }
    // clang-format on
}

inline const TableRecord* findRecord(const DrawingRecord& drawing, Target target, Handle handle) {
    if (target == Target::Linetype)
        return getLinetypeByHandle(drawing, handle);
    const TableRecord* record = nullptr;
    visitTable(drawing, target, [&](const auto& table) { record = table.find(handle); });
    return record;
}

}  // namespace vexal
