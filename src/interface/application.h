// Starting and stopping the layers below. They are counted in and out, so that the application
// object and every render object can hold them without knowing of one another.
#pragma once

#include "filelayer/database/kit.h"

namespace vexal {

/// Starts something for its first user and stops it after its last.
class UseCount {
public:
    constexpr UseCount(bool (*start)(), void (*stop)()) : start_(start), stop_(stop) {}

    /// False, and nobody is counted, when it does not start.
    bool acquire();
    /// False when there was no user.
    bool release();

private:
    bool (*start_)();
    void (*stop_)();
    int users_ = 0;
};

bool acquireKit();
bool releaseKit();
bool acquireDrawingModule();
bool releaseDrawingModule();

/// Holds one reference for as long as it lives, if it could get one.
template <bool (&acquire)(), bool (&release)()>
class Reference {
public:
    Reference() = default;
    Reference(const Reference&) = delete;
    Reference& operator=(const Reference&) = delete;
    ~Reference() {
        if (held_)
            release();
    }

    explicit operator bool() const { return held_; }

private:
    bool held_ = acquire();
};

using KitReference = Reference<acquireKit, releaseKit>;
using DrawingModuleReference = Reference<acquireDrawingModule, releaseDrawingModule>;

/// Keeps both layers up from the loading of the library to its unloading.
class CVexalApp {
public:
    /// Always true: a layer that does not start now is tried again by the next call that needs it.
    bool InitInstance();
    int ExitInstance();
};

/// Shows the file layer's last error and ends the process, as nothing else in the library does.
[[noreturn]] void kitFatalError(FailureCode code);

}  // namespace vexal
