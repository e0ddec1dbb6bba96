/*
 * Starts the file layer and the drawing module for their first users and stops them after their
 * last. The load and unload hooks take and return a reference to both through the application
 * object, and render objects add theirs through the same functions. A start that fails leaves the
 * count at zero, so the next acquire tries again.
 */
#include "interface/application.h"

#include "filelayer/dwg/dwg.h"
#include "filelayer/dxf/dxf.h"
#include "filelayer/initdata/init_file.h"
#include "interface/support_files.h"
#include "platform/process.h"
#include "traversal/drawing_module.h"

#include <cstdlib>

namespace vexal {

namespace {

bool startKit() {
    setInitFileOpenCallback(openInitFile);
    setInitFileReadCharCallback(readInitFileChar);
    setInitFileReadCharsCallback(readInitFileChars);
    setInitFileCloseCallback(closeInitFile);
    setInitFileSeekCallback(seekInitFile);
    if (!initKit())
        return false;
    setFatalErrorHook(kitFatalError);
    setFindFileCallback(findSupportFile);
    setPolylineConversion(false);
    installDxfReaderOps();
    installDwgReaderOps();
    return true;
}

// Initialised at compile time, so the counts are ready before any constructor that runs at load
// can ask for a layer.
constinit UseCount kitUsers(startKit, termKit);
constinit UseCount drawingModuleUsers(initDrawingModule, termDrawingModule);
constinit CVexalApp application;

}  // namespace

bool UseCount::acquire() {
    if (users_ == 0 && !catchAllocationFailure(Error::OutOfMemory, start_))
        return false;
    ++users_;
    return true;
}

bool UseCount::release() {
    // Keeps an unmatched release from taking the count to -1, at which the next acquire would skip
    // the start.
    if (users_ == 0)
        return false;
    if (--users_ == 0)
        stop_();
    return true;
}

bool acquireKit() {
    return kitUsers.acquire();
}

bool releaseKit() {
    return kitUsers.release();
}

bool acquireDrawingModule() {
    return drawingModuleUsers.acquire();
}

bool releaseDrawingModule() {
    return drawingModuleUsers.release();
}

bool CVexalApp::InitInstance() {
    acquireKit();
    acquireDrawingModule();
    return true;
}

int CVexalApp::ExitInstance() {
    // The reverse of the starting order, so that the kit outlasts the drawing module.
    releaseDrawingModule();
    releaseKit();
    return 0;
}

void kitFatalError(FailureCode) {
    const std::string reason(getErrorText(getErrorNumber()));
    platform::showMessage("Critical error: " + reason + "\nAborting . . .");
    std::exit(1);
}

void platform::onLibraryLoad() {
    application.InitInstance();
}

void platform::onLibraryUnload() {
    application.ExitInstance();
}

}  // namespace vexal
