// The data of a free-form surface. Of its many kinds we keep the NURBS approximation; only a
// surface of revolution is also kept as what it is.
#pragma once

#include "geometry/surfaces/nurbs_surface.h"
#include "solids/model/revolution.h"
#include "solids/sat/ref_manager.h"

namespace vexal::solids {

class acis_spl_sur final : public acis_SubtypeData {
public:
    std::string_view getTypeName() const override { return "spl_sur"; }
    void readData(satParser& parser, std::string_view kind);

    const c_NURBSSurface* getNURBSSurface() const { return surface_ ? &*surface_ : nullptr; }
    const Revolution* getRevolution() const { return revolution_ ? &*revolution_ : nullptr; }
    aVector normalAt(const aPoint& p) const;

private:
    void restore_common_data(satParser& parser);
    void restore_rot_sur(satParser& parser);

    std::optional<c_NURBSSurface> surface_;
    std::optional<Revolution> revolution_;
};

std::unique_ptr<acis_spl_sur> newSplSur(satParser& parser, std::string_view kind);

}  // namespace vexal::solids
