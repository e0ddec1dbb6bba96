// Laws shape sweeps and skins. A wireframe has no use for them, but has to find their end.
#pragma once

namespace vexal::solids {

class satParser;

struct acis_Law {
    static void readData(satParser& parser);
};

}  // namespace vexal::solids
