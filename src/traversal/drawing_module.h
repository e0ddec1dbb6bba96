// Starting and stopping the engine. Only this layer sees the engine, the drawers and the solid
// modeller at once, so it is the one that joins them.
#pragma once

namespace vexal {

/// Puts every callback and setting to its default. The file layer must have been started.
bool initDrawingModule();

/// Forgets every callback and setting.
void termDrawingModule();

}  // namespace vexal
