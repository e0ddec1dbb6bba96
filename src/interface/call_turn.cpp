#include "interface/call_turn.h"

#include <system_error>

namespace vexal {

namespace {

// Not constinit: with MinGW's threads a mutex is set up as the library loads, before any call.
std::mutex turns;
constinit thread_local bool isThreadInCall = false;

}  // namespace

CallTurn::CallTurn() noexcept {
    if (isThreadInCall)
        return;
    try {
        turn_ = std::unique_lock(turns);
    } catch (const std::system_error&) {
        return;  // a turn that cannot be had refuses the call, as for one from within a call
    }
    isThreadInCall = true;
}

CallTurn::~CallTurn() {
    if (turn_)
        isThreadInCall = false;
}

}  // namespace vexal
