#include "solids/model/transform.h"

#include "solids/sat/parser.h"

namespace vexal::solids {

void acis_Transform::readData(satParser& parser) {
    for (const std::size_t i : {0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14, 15})
        matrix[i] = parser.readDouble(matrix[i]);
    rotate = parseLogical(parser.readToken(), "no_rotate", "rotate") == true;
    reflect = parseLogical(parser.readToken(), "no_reflect", "reflect") == true;
    shear = parseLogical(parser.readToken(), "no_shear", "shear") == true;
}

}  // namespace vexal::solids
