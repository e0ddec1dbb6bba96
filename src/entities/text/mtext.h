// Multiline text: placed in its own plane, laid out there, and stroked run by run.
#pragma once

#include "engine/entity_context.h"
#include "entities/text/mtext_params.h"

namespace vexal {

bool drawMtext(const EntityContext& entity, const MtextBody& body);

/// Draws in `plane`, in the colour last sent until a format code changes it.
bool drawMtext(const EntityContext& entity, const LineContext& plane, const MtextParams& params);

/// Remote text, whose contents are those of a file.
bool drawRtext(const EntityContext& entity, const RtextBody& body);

/// Nothing unless `path` names a regular file that can be read.
std::optional<VmBlob> readTextFile(std::string_view path);

}  // namespace vexal
