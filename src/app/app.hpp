#pragma once

#include <array>
#include <chrono>
#include <memory>
#include <mutex>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/frame_renderer.hpp"
#include "app/keyboard_play.hpp"
#include "app/log_file.hpp"
#include "app/options.hpp"
#include "app/screen_keys.hpp"
#include "app/script_runner.hpp"
#include "app/window.hpp"
#include "platform/runtime.hpp"
#include "platform/settings_file.hpp"
#include "records/records_ui.hpp"

union SDL_Event;

namespace hk::app {

class HeldStore;
class MixerAudio;

// The game in a desktop window: the runtime driven by the wall clock, frames paced at the
// game's target frame rate, the mouse as the finger, keys for play, and an optional script.
class App : private ScriptHost {
  public:
    App(AppOptions options, std::ostream& out, std::ostream& err);
    ~App() override;
    // Runs until the window closes, the game quits or the script ends with `quit`; returns
    // the exit code: 0 done, 1 cannot run (no display, missing assets), 2 bad script,
    // 3 a script step failed.
    int run();

  private:
    int setUp();
    bool readScript();
    void startRuntime(std::unique_ptr<MixerAudio> audio);
    void loop();
    void pace(double frameStart);
    void handle(const SDL_Event& event);
    void pressKey(const std::string& name);
    void pressPointer(float x, float yFromBottom);
    void movePointer(float x, float yFromBottom);
    void feedShake(double dt);
    bool followScene(std::ostream& problem);
    void refreshScreenSize();
    void settingsChanged();
    void applySettings();
    bool needsDrawing();
    void drawFrame();
    double seconds() const;
    void showNotice(const std::string& text);
    void keepSaving();
    void saveOnExit();
    void note(const std::string& line);
    void warn(const std::string& line);
    void releaseWarnings(bool windowOpen);

    // ScriptHost
    bool tap(const std::string& path) override;
    void click(float x, float y) override;
    void moveMouse(float x, float y) override;
    std::optional<std::array<float, 2>> pointOf(const std::string& path) override;
    std::optional<std::array<float, 2>> handPoint(int position) override;
    void key(const std::string& name) override;
    void setSpeed(double factor) override { speed_ = factor; }
    void resizeWindow(int width, int height) override;
    void windowAction(const std::string& action) override;
    std::string screenshot(const std::string& file) override;
    std::string windowShot(const std::string& file) override;
    std::string writeState(const std::string& file) override;
    nlohmann::json state() override;

    AppOptions options_;
    std::ostream& out_;
    std::ostream& err_;
    LogFile log_;
    // The terminal and the log are written from the thread that sets the game up as well.
    std::mutex outputMutex_;
    bool holdWarnings_ = true;
    std::vector<std::string> heldWarnings_;
    SettingsFile settingsFile_;
    PlayerSettings settings_;  // as last applied
    std::chrono::steady_clock::time_point started_ = std::chrono::steady_clock::now();
    std::string assetDir_, sceneDir_;
    uint64_t seed_ = 0;

    // Destroyed in reverse order: everything using SDL or OpenGL goes before the window.
    std::unique_ptr<Window> window_;
    std::unique_ptr<Runtime> runtime_;
    MixerAudio* audio_ = nullptr;  // owned by the runtime
    std::unique_ptr<TextureCache> textures_;
    std::unique_ptr<GlyphAtlas> glyphs_;
    std::unique_ptr<FrameRenderer> renderer_;
    std::unique_ptr<KeyboardPlay> keyboard_;
    std::unique_ptr<ScreenKeys> screenKeys_;
    std::unique_ptr<records::RecordsUi> records_;  // hand records, their panels and viewer
    std::unique_ptr<ScriptRunner> script_;

    int width_ = 0, height_ = 0;
    const Scene* shownScene_ = nullptr;
    std::string shownSceneName_;
    uint64_t drawnVersion_ = 0;
    const SceneObject* drawnHighlight_ = nullptr;
    bool drawnHelp_ = false;
    bool dirty_ = true;
    bool running_ = true;
    bool askingToQuit_ = false;  // Esc on a bare screen: the game asks before it ends
    bool firstFrameReported_ = false;
    double frameStart_ = 0;
    double lastDrawn_ = 0;    // when the loop last drew a frame
    double longestStep_ = 0;  // the longest step of game time the next frame may take (a nap's)
    double trimAt_ = 0;       // when to hand freed memory back (0: nothing waits)
    long stillRedrawsSeen_ = 0;
    // A scene change waiting for its first frame: when its frame began, when it was loaded.
    struct SceneChange {
        std::string scene;
        double began = 0, loaded = 0;
    };
    std::optional<SceneChange> sceneChange_;
    int exitCode_ = 0;
    std::vector<std::string> keysToRelease_;
    float mouseDx_ = 0, mouseDy_ = 0;
    std::optional<std::array<float, 2>> lastPointer_;  // window pixels, origin top-left
    int shakeFrames_ = 0;
    SqliteStore* store_ = nullptr;    // owned by the runtime
    HeldStore* heldStore_ = nullptr;  // the runtime's store, around store_
    std::string notice_;              // shown across the top of the window until noticeUntil_
    double noticeUntil_ = 0;
    double nextSaveRetry_ = 0;
    bool saveTroubleTold_ = false;
    double speed_ = 1;  // game seconds per wall-clock second
};

}  // namespace hk::app
