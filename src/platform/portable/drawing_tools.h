// What every portable device context remembers between two calls.
#pragma once

#include "platform/device_context.h"

namespace vexal::platform {

struct Stroke {
    Color color = BLACK;
    std::int32_t width = 0;

    friend bool operator==(const Stroke&, const Stroke&) = default;
};

struct DrawingTools {
    Stroke pen;
    Color brush = WHITE;
    FillMode fillMode = FillMode::Alternate;
    Point position;
};

/// Implements the calls of a `DeviceContext` that only change its tools.
template <typename Context>
class WithDrawingTools : public Context {
public:
    void selectPen(const Pen& pen) final { tools_.pen = {pen.color(), pen.width()}; }
    void selectBrush(const Brush& brush) final { tools_.brush = brush.color(); }
    void deselectObjects() final {
        tools_ = {.fillMode = tools_.fillMode, .position = tools_.position};
    }
    void setFillMode(FillMode mode) final { tools_.fillMode = mode; }
    void moveTo(Point point) final { tools_.position = point; }

protected:
    const DrawingTools& tools() const { return tools_; }

private:
    DrawingTools tools_;
};

}  // namespace vexal::platform
