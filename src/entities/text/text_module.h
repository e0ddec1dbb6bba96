// Starting and ending the text drawers, which the layers below know only through slots.
#pragma once

namespace vexal {

/// Makes the built-in fonts and fills the slots. The file layer must have been started.
bool initTextModule();
void termTextModule();

}  // namespace vexal
