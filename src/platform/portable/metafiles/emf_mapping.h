// The way from a metafile's logical coordinates to the picture: through the world transform to the
// page, from the window to the viewport on the recording device, and from its frame to the picture.
#pragma once

#include "platform/portable/metafiles/emf_record.h"

namespace vexal::platform::emf {

class Mapping {
public:
    /// From the header, just after its type and size.
    Mapping(Record& header, Size picture);

    /// False for a record that is not about coordinates.
    bool play(RecordType type, Record& record);

    Affine toPicture() const;

private:
    void setMode(MapMode mode);
    void setExtent(PointF& extent, PointF value);
    void scaleExtent(PointF& extent, Record& record);
    void modifyWorld(Record& record);

    Affine world_, deviceToPicture_;
    PointF pixelsPerMillimetre_;
    MapMode mode_ = MapMode::Text;
    PointF windowOrigin_, viewportOrigin_;
    PointF windowExtent_{1, 1}, viewportExtent_{1, 1};
};

}  // namespace vexal::platform::emf
