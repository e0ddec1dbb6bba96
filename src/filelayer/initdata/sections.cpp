/*
 * Lists the two built-in fonts by file name, pointing at their linked-in bytes.
 */
#include "filelayer/initdata/sections.h"

#include "filelayer/initdata/font_data.h"

namespace vexal {

std::span<const InitSection> initSections() {
    static const InitSection sections[]{{"SIMPLEX.SHX", simplexData}, {"GDT.SHX", gdtData}};
    return sections;
}

}  // namespace vexal
