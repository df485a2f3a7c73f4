#pragma once
// Routines: C++20 coroutines owned by a component. A routine runs at once up to its first wait, resumes at most once a
// frame, and dies with its owner (or when the owner's object is deactivated).
//
//     Routine fade() {
//         while (alpha > 0) { alpha -= 0.1f; co_await wait::seconds(0.05f); }
//     }
//     ... startRoutine(fade());
#include <coroutine>
#include <exception>
#include <functional>
#include <utility>

namespace ka {

struct WaitCondition {
    enum class Kind { None, GameSeconds, RealSeconds, NextFrame, EndOfFrame, NextStep, Until };
    Kind kind = Kind::None;
    double seconds = 0;  // for the timed waits: the duration, turned into a due time when the routine suspends
    std::function<bool()> until;
};

namespace wait {
inline WaitCondition seconds(double s) { return {WaitCondition::Kind::GameSeconds, s, {}}; }
inline WaitCondition realSeconds(double s) { return {WaitCondition::Kind::RealSeconds, s, {}}; }
inline WaitCondition nextFrame() { return {WaitCondition::Kind::NextFrame, 0, {}}; }
inline WaitCondition endOfFrame() { return {WaitCondition::Kind::EndOfFrame, 0, {}}; }
inline WaitCondition nextStep() { return {WaitCondition::Kind::NextStep, 0, {}}; }
inline WaitCondition until(std::function<bool()> f) { return {WaitCondition::Kind::Until, 0, std::move(f)}; }
}  // namespace wait

class Routine {
public:
    struct promise_type {
        WaitCondition waiting;
        double due = 0;  // absolute due time of a timed wait
        std::exception_ptr error;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_never initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }

        struct Awaiter {
            promise_type& p;
            WaitCondition w;
            bool await_ready() const noexcept { return false; }
            void await_suspend(std::coroutine_handle<>) noexcept { p.waiting = std::move(w); }
            void await_resume() const noexcept {}
        };
        Awaiter await_transform(WaitCondition w) { return Awaiter{*this, std::move(w)}; }
    };

    Routine() = default;
    explicit Routine(std::coroutine_handle<promise_type> h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            reset();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { reset(); }

    bool done() const { return !h_ || h_.done(); }
    std::coroutine_handle<promise_type> handle() const { return h_; }
    void reset() {
        if (h_) h_.destroy();
        h_ = {};
    }

private:
    std::coroutine_handle<promise_type> h_;
};

}  // namespace ka
