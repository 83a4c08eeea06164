#pragma once

#include <array>
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/script.hpp"

namespace hk::app {

// What a script acts on: the running game in its window. Points are window pixels with the
// origin at the top-left corner.
class ScriptHost {
  public:
    virtual ~ScriptHost() = default;
    virtual bool tap(const std::string& path) = 0;
    virtual void click(float x, float y) = 0;
    virtual void moveMouse(float x, float y) = 0;
    virtual std::optional<std::array<float, 2>> pointOf(const std::string& path) = 0;
    virtual std::optional<std::array<float, 2>> handPoint(int position) = 0;
    virtual void key(const std::string& name) = 0;
    virtual void setSpeed(double factor) = 0;
    virtual void resizeWindow(int width, int height) = 0;
    // "maximise", "minimise" or "restore".
    virtual void windowAction(const std::string& action) = 0;
    // Each returns an error text, empty on success.
    virtual std::string screenshot(const std::string& file) = 0;
    virtual std::string windowShot(const std::string& file) = 0;
    virtual std::string writeState(const std::string& file) = 0;
    virtual nlohmann::json state() = 0;
};

// Runs a script's steps in the game loop, one step per frame, waiting in real time.
class ScriptRunner {
  public:
    explicit ScriptRunner(std::vector<ScriptStep> steps) : steps_(std::move(steps)) {}

    enum class Outcome { Running, Finished, Quit, Failed };
    // Runs the step due at wall-clock time `now` (seconds). Steps that find nothing to act on
    // say so on `out` and go on; a step that cannot do its work fails the script.
    Outcome run(ScriptHost& host, double now, std::ostream& out);

  private:
    Outcome fail(const ScriptStep& step, const std::string& why, std::ostream& out);
    void clickAt(ScriptHost& host, const ScriptStep& step,
                 const std::optional<std::array<float, 2>>& at, const std::string& what,
                 std::ostream& out);

    std::vector<ScriptStep> steps_;
    size_t next_ = 0;
    double waitStarted_ = -1;
};

}  // namespace hk::app
