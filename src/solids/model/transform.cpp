/*
 * Fills the matrix from thirteen numbers, three rows of three and then a full last row, and after
 * them reads the three flags.
 */
#include "solids/model/transform.h"

#include "solids/sat/parser.h"

namespace vexal::solids {

void acis_Transform::readData(satParser& parser) {
    const std::span<double> values(matrix);
    // Elements 3, 7 and 11 are not in the text and keep their initial 0.
    for (std::size_t row = 0; row < 3; ++row)
        parser.readDoubles(values.subspan(4 * row, 3));
    parser.readDoubles(values.last(4));
    rotate = parseLogical(parser.readToken(), "no_rotate", "rotate") == true;
    reflect = parseLogical(parser.readToken(), "no_reflect", "reflect") == true;
    shear = parseLogical(parser.readToken(), "no_shear", "shear") == true;
}

}  // namespace vexal::solids
