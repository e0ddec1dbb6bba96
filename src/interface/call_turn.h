// The library's state belongs to the process, so its calls take turns: a call from another thread
// waits until the running one has ended. A call from within the running one cannot wait for it to
// end, because it would be waiting for itself. Only the host's own code can make such a call, from
// a callback that runs on the same thread: a window procedure to which painting or a message box
// sends messages.
#pragma once

#include <mutex>

namespace vexal {

/// Holds the turn for as long as it lives, unless the running call on this thread holds it.
class CallTurn {
public:
    CallTurn() noexcept;
    ~CallTurn();
    CallTurn(const CallTurn&) = delete;
    CallTurn& operator=(const CallTurn&) = delete;

    /// False for a call from within a running one, which must do nothing and answer at once.
    explicit operator bool() const { return turn_.owns_lock(); }

private:
    std::unique_lock<std::mutex> turn_;
};

}  // namespace vexal
