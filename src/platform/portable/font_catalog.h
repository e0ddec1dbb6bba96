// Which scalable faces Fontconfig knows of, read once.
#pragma once

#include "platform/fonts.h"

namespace vexal::platform {

struct CatalogFace {
    std::string path;
    int index = 0;  ///< within a file of several faces
    std::string fullName;
    /// A condensed or light face belongs to the wide family and to a narrow one of its own.
    std::vector<std::string> families;
    int weight = WEIGHT_NORMAL;
    bool italic = false;
    bool normalWidth = true;

    /// The family of that name, or else the most particular one.
    const std::string& familyKnownAs(std::string_view name) const;
};

/// The plainest first: of normal width, upright, and nearest to the normal weight.
const std::vector<CatalogFace>& installedFaces();

/// The faces that have this full name, then those that have this family name.
std::vector<const CatalogFace*> findFaces(std::string_view name);

/// From the named family, or from the one that Fontconfig would put in its place.
const CatalogFace* findNearestFace(const FontDescription& description);

}  // namespace vexal::platform
