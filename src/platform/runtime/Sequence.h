#pragma once
// Timed sequences: C++20 coroutines started on a component and stepped by the world once per
// frame, after Update. They wait in scaled game time, so at time scale 0 they stand still.
//
//     lk::Sequence Door::Open(float delay) {
//         co_await lk::Wait(delay);        // seconds of scaled time
//         animator->SetInteger("status", 1);
//         co_await lk::WaitFrame();        // the next frame
//         co_await lk::WaitUntil([this] { return done; });
//         co_await Close();                // a nested sequence runs to its end first
//     }
//     StartSequence(Open(0.5f));
//
// A sequence belongs to the component that started it: it stops when that component's object
// is deactivated or destroyed, or through StopSequence / StopAllSequences. A started sequence
// runs at once up to its first wait. Arguments are copied into the coroutine frame; capture
// nothing by reference that may not outlive it.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace lk {

struct SequenceWait {
    enum class Kind { None, Seconds, RealSeconds, Frame, Until };
    Kind kind = Kind::None;
    double until = 0;    // Seconds: scaled time to reach; RealSeconds: unscaled time
    uint64_t frame = 0;  // Frame: resume in a frame after this one
    std::function<bool()> predicate;
};

class Sequence {
public:
    struct promise_type {
        SequenceWait wait;
        std::coroutine_handle<promise_type> child;   // the nested sequence being awaited
        std::coroutine_handle<promise_type> parent;  // who awaits this one, if nested
        std::exception_ptr error;

        Sequence get_return_object() {
            return Sequence(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
                auto parent = h.promise().parent;
                if (parent) return parent;
                return std::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Sequence() = default;
    explicit Sequence(Handle h) : handle_(h) {}
    Sequence(Sequence&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Sequence& operator=(Sequence&& o) noexcept {
        if (this != &o) {
            Reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    ~Sequence() { Reset(); }

    Handle Release() { return std::exchange(handle_, {}); }

    // Awaiting a sequence from inside another runs it to its end before going on.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> parent) noexcept {
        parent.promise().child = handle_;
        handle_.promise().parent = parent;
        return handle_;
    }
    void await_resume() {
        if (handle_) {
            if (auto parent = handle_.promise().parent) parent.promise().child = {};
            auto error = handle_.promise().error;
            Reset();
            if (error) std::rethrow_exception(error);
        }
    }

private:
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

// Awaitables. Each parks the innermost running sequence until the scheduler sees its condition.
struct WaitAwaiter {
    SequenceWait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) noexcept {
        h.promise().wait = std::move(wait);
        h.promise().child = {};
    }
    void await_resume() const noexcept {}
};

WaitAwaiter Wait(float seconds);          // scaled game time
WaitAwaiter WaitRealtime(float seconds);  // unscaled time (runs on while the game is paused)
WaitAwaiter WaitFrame();
WaitAwaiter WaitUntil(std::function<bool()> predicate);

}  // namespace lk
