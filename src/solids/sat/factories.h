// Which class each word of SAT text stands for. Every factory answers null for an unknown word.
#pragma once

#include "solids/model/curves.h"
#include "solids/model/surfaces.h"

namespace vexal::solids {

// Each makes the entity of a record's type word and reads its fields.
std::unique_ptr<acis_Entity> readTopologyEntity(satParser& parser, std::string_view typeWord);
std::unique_ptr<acis_Entity> readGeometricEntity(satParser& parser, std::string_view typeWord);
std::unique_ptr<acis_Entity> readAttribute(satParser& parser, std::string_view typeWord);

/// By the kind word ("ellipse", "cone") that subtypes use; the fields are still to be read.
std::unique_ptr<acis_Curve> newCurve(std::string_view kind);
std::unique_ptr<acis_Surface> newSurface(std::string_view kind);

/// Makes the subtype and reads its data.
std::unique_ptr<acis_SubtypeData> newSubtype(satParser& parser, std::string_view kind);

}  // namespace vexal::solids
