// Tells the shared library that it has been loaded, and that it is about to be unloaded.
//
// Static objects are built in the order of linking and destroyed in the reverse, so this file is
// linked last, and into the shared library only.
#include "platform/process.h"

namespace vexal::platform {
namespace {

const struct LibraryEntry {
    LibraryEntry() { onLibraryLoad(); }
    ~LibraryEntry() { onLibraryUnload(); }
} libraryEntry;

}  // namespace
}  // namespace vexal::platform
