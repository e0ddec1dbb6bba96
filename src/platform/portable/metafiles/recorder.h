// What recording an enhanced metafile and a Windows metafile have in common.
//
// A tool is recorded only when something is drawn with it. A new pen or brush is created and
// selected before the old one is deleted, so the object table never holds more than three.
#pragma once

#include "platform/metafiles.h"
#include "platform/portable/drawing_tools.h"

namespace vexal::platform {

class MetafileRecorder : public WithDrawingTools<MetafileContext> {
public:
    void lineTo(Point point) final;
    void polygon(std::span<const Point> vertices) final;
    void fillRect(const Rect& rect, Color color) final;

protected:
    static constexpr int OBJECT_SLOTS = 3;

    /// Without a stroke, a pen that draws nothing.
    virtual void recordCreatePen(int slot, const std::optional<Stroke>& stroke) = 0;
    virtual void recordCreateBrush(int slot, Color color) = 0;
    virtual void recordSelect(int slot) = 0;
    virtual void recordDelete(int slot) = 0;
    virtual void recordFillMode(FillMode mode) = 0;
    virtual void recordMove(Point point) = 0;
    virtual void recordLine(Point point) = 0;
    virtual void recordPolygon(std::span<const Point> vertices) = 0;

    void deleteObjects();

private:
    void usePen(const std::optional<Stroke>& stroke);
    void useBrush(Color color);
    int freeSlot() const;
    void replace(std::optional<int>& selected, int slot);

    // As a player knows them at this point of the metafile.
    std::optional<int> penSlot_, brushSlot_;
    std::optional<Stroke> pen_;
    Color brush_ = WHITE;
    std::optional<FillMode> fillMode_;
    std::optional<Point> position_;
};

}  // namespace vexal::platform
