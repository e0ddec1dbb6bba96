// What DXF calls each kind of entity and object.
#pragma once

#include "filelayer/database/classes.h"

namespace vexal::dxf {

/// With default contents. What we do not know is a proxy.
Entity makeEntityNamed(std::string_view name);

/// Nothing for what we do not know.
std::optional<ObjectBody> makeObjectNamed(std::string_view name);

std::string_view nameOf(const Entity& entity);
std::string_view nameOf(const Object& object);

}  // namespace vexal::dxf
