// The system's own header, and ownership of what its functions hand out.
#pragma once

#ifndef NOMINMAX
#define NOMINMAX
#endif
#define WIN32_LEAN_AND_MEAN

#include <memory>
#include <type_traits>
#include <windows.h>

namespace vexal::platform {

template <auto release>
struct Releaser {
    void operator()(auto* handle) const { release(handle); }
};

/// A handle that is given back with `release`, unless it is null.
template <typename Handle, auto release>
using Owned = std::unique_ptr<std::remove_pointer_t<Handle>, Releaser<release>>;

}  // namespace vexal::platform
