/*
 * Plays parsed steps against a host, at most one step per call, so the caller has to keep calling
 * with the current time until the outcome is no longer Running. Two values carry over between
 * calls: the next step's index and the time the present wait began, negative when there is none. A
 * target that is not shown is printed and the script goes on; a timeout or an error text from the
 * host ends in Failed.
 */
#include "app/script_runner.hpp"

#include "app/game_state.hpp"

namespace hk::app {

namespace {

// The conditions are alternatives, so the first that holds is enough.
bool anyHolds(const nlohmann::json& state, const ScriptStep& step) {
    for (const auto& [key, value] : step.conditions)
        if (stateHolds(state, key, value)) return true;
    return false;
}

std::string describe(const ScriptStep& step) {
    std::string text;
    for (const auto& [key, value] : step.conditions)
        text += (text.empty() ? "" : " | ") + key + " " + value;
    return text;
}

}  // namespace

ScriptRunner::Outcome ScriptRunner::fail(const ScriptStep& step, const std::string& why,
                                         std::ostream& out) {
    out << "script line " << step.line << ": " << why << "\n";
    return Outcome::Failed;
}

void ScriptRunner::clickAt(ScriptHost& host, const ScriptStep& step,
                           const std::optional<std::array<float, 2>>& at, const std::string& what,
                           std::ostream& out) {
    if (!at) {
        out << "script line " << step.line << ": " << what << " is not on screen\n";
        return;
    }
    out << "click " << (*at)[0] << " " << (*at)[1] << " (" << what << ")\n";
    host.click((*at)[0], (*at)[1]);
}

ScriptRunner::Outcome ScriptRunner::run(ScriptHost& host, double now, std::ostream& out) {
    using K = ScriptStep::Kind;
    if (next_ >= steps_.size()) return Outcome::Finished;
    const ScriptStep& step = steps_[next_];
    if (step.kind == K::Wait || step.kind == K::Until) {
        // The clock starts on the first call that reaches the step. `now` must not be negative, as
        // a negative start means that no wait is running.
        if (waitStarted_ < 0) waitStarted_ = now;
        // A wait of 2 seconds begun at 10.0 is over at the first call from 12.0 on.
        bool over = now - waitStarted_ >= step.seconds;
        if (step.kind == K::Until) {
            // The state is tested before the timeout counts, so a condition that comes true on the
            // last call still passes, and a timeout of 0 gets one look.
            if (anyHolds(host.state(), step))
                over = true;
            else if (over)
                return fail(step, "timed out waiting for " + describe(step), out);
        }
        if (!over) return Outcome::Running;
        // Without this reset the next wait would count from the start of this one.
        waitStarted_ = -1;
        ++next_;
        // Even after the last step this reports Running; the following call finds no step left and
        // returns Finished.
        return Outcome::Running;
    }
    // Moves on before acting, so a step that fails below is not repeated by another call. `step`
    // still refers to the current one.
    ++next_;
    std::string error;
    switch (step.kind) {
        case K::Tap:
            if (!host.tap(step.text))
                out << "script line " << step.line << ": nothing shown to tap at " << step.text
                    << "\n";
            break;
        case K::Click:
            host.click(step.x, step.y);
            break;
        case K::Move:
            host.moveMouse(step.x, step.y);
            break;
        case K::ClickOn:
            clickAt(host, step, host.pointOf(step.text), step.text, out);
            break;
        case K::ClickHand:
            clickAt(host, step, host.handPoint(int(step.x)),
                    "hand tile " + std::to_string(int(step.x)), out);
            break;
        case K::Key:
            host.key(step.text);
            break;
        case K::Speed:
            host.setSpeed(step.seconds);
            break;
        case K::Screenshot:
            error = host.screenshot(step.text);
            break;
        case K::WindowShot:
            error = host.windowShot(step.text);
            break;
        case K::Resize:
            host.resizeWindow(int(step.x), int(step.y));
            break;
        case K::Window:
            host.windowAction(step.text);
            break;
        case K::State:
            error = host.writeState(step.text);
            break;
        case K::Point:
            // A hidden object is an answer here, not a failure, so "none" is printed.
            if (auto at = host.pointOf(step.text))
                out << "point " << step.text << " " << (*at)[0] << " " << (*at)[1] << "\n";
            else
                out << "point " << step.text << " none\n";
            break;
        case K::Quit:
            return Outcome::Quit;
        case K::QuitIf:
            // Looks at the state once and goes on when nothing holds.
            if (anyHolds(host.state(), step)) return Outcome::Quit;
            break;
        // Both were dealt with before the switch.
        case K::Wait:
        case K::Until:
            break;
    }
    // The host calls that write files return an empty text on success.
    if (!error.empty()) return fail(step, error, out);
    return next_ >= steps_.size() ? Outcome::Finished : Outcome::Running;
}

}  // namespace hk::app
