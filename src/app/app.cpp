#include "app/app.hpp"

#include <SDL.h>
#include <malloc.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <future>
#include <mutex>
#include <sstream>

#include "app/asset_check.hpp"
#include "app/boot.hpp"
#include "app/button_calls.hpp"
#include "app/canvas_layout.hpp"
#include "app/desktop_device.hpp"
#include "app/font_lookup.hpp"
#include "app/game_state.hpp"
#include "app/heap_warmup.hpp"
#include "app/held_store.hpp"
#include "app/help_keys.hpp"
#include "app/mixer_audio.hpp"
#include "app/overlays.hpp"
#include "app/picking.hpp"
#include "app/screen_points.hpp"
#include "app/store_notice.hpp"
#include "camera/camera_ratio.hpp"
#include "platform/data_dir.hpp"
#include "progress/allgamedatanodestory.hpp"
#include "table/allcsrd.hpp"

namespace hk::app {

namespace fs = std::filesystem;

namespace {

constexpr int kExitCannotRun = 1;
constexpr int kExitBadScript = 2;
constexpr int kExitScriptFailed = 3;
// The longest step of game time one frame may take: after a stall the game slows down
// instead of running a burst of routines at once.
constexpr double kMaxFrameStep = 0.25;
// How long a scene must have shown nothing new before the loop sleeps longer than a frame
// (what moves every frame, such as a spinning marker, never lets it), and the longest sleep.
constexpr double kStillBeforeNap = 0.2;
constexpr double kLongestNap = 1;
// How long after a scene change its freed memory is handed back, and after the still
// picture was last redrawn (a deal, tiles settling: the driver's work memory of those frames).
constexpr double kTrimAfterScene = 2;
constexpr double kTrimAfterStill = 1;
// Mouse speed, in pixels per second, that counts as one g of shaking.
constexpr float kPixelsPerSecondPerG = 1500;
// How long a notice about the progress store stays in the window, and how often a save that
// could not be written is tried again.
constexpr double kNoticeSeconds = 12;
constexpr double kSaveRetrySeconds = 5;
// About what the first frame of a table takes of the heap (textures, offscreen pictures, the
// driver's batches of draws).
constexpr size_t kFirstFrameHeap = size_t(48) << 20;

std::string besideExecutable(const std::string& name) {
    char* base = SDL_GetBasePath();
    std::string dir = base ? base : "./";
    SDL_free(base);
    return dir + name;
}

// An installed game takes its own data; a game in its build tree the build's and the sources'.
std::string chooseAssetDir(const std::string& asked) {
    if (!asked.empty()) return asked;
    if (std::string installed = installedDataDir(); !installed.empty()) return installed + "/media";
    std::string generated = HKMJ_GENERATED_ASSET_DIR;
    if (fs::exists(generated + "/manifest.txt")) return generated;
    std::string beside = besideExecutable("assets");
    return fs::exists(beside + "/manifest.txt") ? beside : generated;
}

std::string chooseSceneDir(const std::string& asked) {
    if (!asked.empty()) return asked;
    if (std::string installed = installedDataDir(); !installed.empty())
        return installed + "/scenes";
    std::string source = std::string(HKMJ_ASSET_DIR) + "/scenes";
    if (fs::exists(source)) return source;
    return besideExecutable("scenes");
}

uint64_t seedFromClock() {
    auto us = std::chrono::duration_cast<std::chrono::microseconds>(
        std::chrono::system_clock::now().time_since_epoch());
    return uint64_t(us.count()) % 1000000000ULL;
}

void refitCameras(SceneObject& obj) {
    for (const auto& b : obj.behaviours())
        if (auto* fit = dynamic_cast<CameraRatio*>(b.get())) fit->fitViewport();
    for (const auto& child : obj.children()) refitCameras(*child);
}

}  // namespace

App::App(AppOptions options, std::ostream& out, std::ostream& err)
    : options_(std::move(options)),
      out_(out),
      err_(err),
      log_(LogFile::defaultPath()),
      settingsFile_(SettingsFile::defaultPath()) {}

App::~App() = default;

// A line of the game's log: in the log file, and on the terminal when asked for (--verbose).
void App::note(const std::string& line) {
    std::lock_guard lock(outputMutex_);
    log_.write(line);
    if (options_.verbose) out_ << line << std::endl;
}

// Warnings stay on the terminal, and go in the log too. Until the window is open they wait:
// a game that cannot open one says only that.
void App::warn(const std::string& line) {
    std::lock_guard lock(outputMutex_);
    if (holdWarnings_) {
        heldWarnings_.push_back(line);
        return;
    }
    err_ << "hkmahjong: warning: " << line << "\n";
    log_.write("warning: " + line);
}

// Without a window the warnings go in the log alone, also the ones still to come.
void App::releaseWarnings(bool windowOpen) {
    std::vector<std::string> held;
    {
        std::lock_guard lock(outputMutex_);
        holdWarnings_ = !windowOpen;
        held.swap(heldWarnings_);
    }
    for (const std::string& line : held) {
        if (windowOpen)
            warn(line);
        else
            log_.write("warning: " + line);
    }
}

double App::seconds() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - started_).count();
}

int App::run() {
    try {
        if (int code = setUp()) return code;
        loop();
        saveOnExit();
    } catch (const std::exception& e) {
        err_ << "hkmahjong: " << e.what() << "\n";
        return kExitCannotRun;
    }
    return exitCode_;
}

// A script that cannot run is refused before anything opens.
bool App::readScript() {
    std::ifstream in(options_.scriptPath);
    if (!in) {
        err_ << "hkmahjong: cannot read script " << options_.scriptPath << "\n";
        return false;
    }
    ParsedScript parsed = parseScript(in);
    for (const ScriptStep& s : parsed.steps)
        if (parsed.error.empty() && s.kind == ScriptStep::Kind::Key &&
            SDL_GetKeyFromName(s.text.c_str()) == SDLK_UNKNOWN)
            parsed.error = "line " + std::to_string(s.line) + ": unknown key '" + s.text + "'";
    if (!parsed.error.empty()) {
        err_ << "hkmahjong: " << options_.scriptPath << " " << parsed.error << "\n";
        return false;
    }
    script_ = std::make_unique<ScriptRunner>(std::move(parsed.steps));
    return true;
}

// The game's services for the window: the SQLite store, SDL sound, the desktop's device. The
// window may not be open yet: the screen has the size asked for until the window tells its own.
void App::startRuntime(std::unique_ptr<MixerAudio> audio) {
    std::string storePath =
        options_.storePath.empty() ? SqliteStore::defaultPath() : options_.storePath;
    auto store = std::make_unique<SqliteStore>(storePath);
    if (!store->openNote().empty()) {
        std::lock_guard lock(outputMutex_);
        out_ << "hkmahjong: " << store->openNote() << "\n";
    }
    showNotice(storeNoticeText(store->opening()));
    store_ = store.get();
    auto held = std::make_unique<HeldStore>(std::move(store));
    heldStore_ = held.get();

    Runtime::Options ro;
    ro.seed = seed_;
    ro.sceneDir = sceneDir_;
    ro.store = std::move(held);
    audio->setVolumes(settings_.voiceVolume, settings_.effectsVolume);
    ro.audio = std::move(audio);
    auto device = std::make_unique<DesktopDevice>(seed_);
    device->logSink = [this](const std::string& line) { note("log: " + line); };
    ro.device = std::move(device);
    runtime_ = std::make_unique<Runtime>(std::move(ro));
    runtime_->platform().hasResource = [dir = assetDir_](const std::string& path) {
        return hasAsset(dir, path);
    };
    registerGameBehaviours(runtime_->registry());
    runtime_->platform().settings = settings_;
    runtime_->platform().settingsChanged = [this] { settingsChanged(); };
    runtime_->screen().width = options_.width;
    runtime_->screen().height = options_.height;
    keyboard_ = std::make_unique<KeyboardPlay>(*runtime_);
    screenKeys_ = std::make_unique<ScreenKeys>(*runtime_);
    records_ = std::make_unique<records::RecordsUi>(
        *runtime_, store_->saving() ? storePath : std::string(), settings_.recordsKept,
        [this](const std::string& line) { runtime_->device().log(line); });
}

int App::setUp() {
    if (!options_.scriptPath.empty() && !readScript()) return kExitBadScript;
    warmHeap(kFirstFrameHeap);

    assetDir_ = chooseAssetDir(options_.assetDir);
    sceneDir_ = chooseSceneDir(options_.sceneDir);
    // Every picture and sound listed must be there. The few hundred lookups are made while
    // the window opens; a missing one is said instead of anything else, window or not.
    auto manifestCheck =
        std::async(std::launch::async, [dir = assetDir_] { return findMissingManifestAsset(dir); });
    auto assetMissing = [&] {
        std::string missing = manifestCheck.get();
        if (!missing.empty())
            err_ << "hkmahjong: missing asset: " << missing << " (in " << assetDir_ << ")\n";
        return !missing.empty();
    };

    if (std::string error; !log_.open(error)) warn(error + "; the log goes nowhere");
    seed_ = options_.seed ? *options_.seed : seedFromClock();
    std::string hello = "hkmahjong " + std::string(HKMJ_VERSION) + ": seed " +
                        std::to_string(seed_) + " (replay with --seed " + std::to_string(seed_) +
                        "); press H for the keys";
    out_ << hello << "\n";
    log_.write(hello);

    std::string settingsNote;
    settings_ = settingsFile_.load(settingsNote);
    if (!settingsNote.empty()) warn(settingsNote);
    if (options_.fullscreen) settings_.fullscreen = true;
    // Fontconfig reads its configuration and font lists, and FreeType opens the face found,
    // meanwhile SDL opens the window and the GL context: neither waits for the other.
    auto fontSearch = std::async(std::launch::async, [] {
        auto file = findTraditionalChineseFont();
        return std::pair{file, file ? GlyphAtlas::openFace(*file) : nullptr};
    });
    // The game's services and its first scene are made on a thread of their own while SDL
    // opens the window and the GL context, which takes the longest. The sound device opens
    // once the first frame is shown (clips asked for before then wait for it).
    auto audio = std::make_unique<MixerAudio>(
        assetDir_, [this](const std::string& w) { warn(w); }, MixerAudio::Opening::Later);
    audio_ = audio.get();
    std::string first = options_.scene;
    if (first.empty()) first = !options_.modeGiven && fs::exists(sceneDir_ + "/0.json") ? "0" : "1";
    auto booting =
        std::async(std::launch::async, [this, first, audio = std::move(audio)]() mutable {
            // What the first scene writes waits in the store until the game is sure to run.
            startRuntime(std::move(audio));
            bootGame(*runtime_, first, options_.mode);
            textures_ = std::make_unique<TextureCache>(assetDir_);
            // What is wrong with the scene is said once the window is open.
            std::ostringstream problem;
            bool ready = followScene(problem);
            return std::pair{ready, problem.str()};
        });
    try {
        window_ = std::make_unique<Window>("香港麻雀 · seed " + std::to_string(seed_),
                                           options_.width, options_.height, settings_.fullscreen);
    } catch (const WindowError& e) {
        releaseWarnings(false);
        if (!assetMissing()) err_ << "hkmahjong: " << e.what() << "\n";
        return kExitCannotRun;
    }
    releaseWarnings(true);
    if (assetMissing()) return kExitCannotRun;

    auto [font, face] = fontSearch.get();
    if (!font) {
        err_ << "hkmahjong: no Traditional Chinese font found through fontconfig (install "
                "fonts-noto-cjk)\n";
        return kExitCannotRun;
    }
    auto [sceneReady, sceneProblem] = booting.get();
    err_ << sceneProblem;
    if (!sceneReady) return kExitCannotRun;
    // The window's own size refits the scene's cameras when it is not the one asked for.
    applySettings();
    refreshScreenSize();
    textures_->warn = [this](const std::string& w) { warn(w); };
    glyphs_ = std::make_unique<GlyphAtlas>(std::move(face));
    renderer_ = std::make_unique<FrameRenderer>(*textures_, *glyphs_);
    return 0;
}

// Notices a newly loaded scene: its buttons for the keys, and its pictures, which must exist
// (a missing one is named in `problem`).
bool App::followScene(std::ostream& problem) {
    Scene& scene = runtime_->scene();
    if (&scene == shownScene_ && scene.name() == shownSceneName_) return true;
    if (shownScene_) {
        sceneChange_ = SceneChange{scene.name(), frameStart_, seconds()};
        textures_->beginScene();
    }
    shownScene_ = &scene;
    shownSceneName_ = scene.name();
    trimAt_ = frameStart_ + kTrimAfterScene;
    dirty_ = true;
    keyboard_->setButtons(readButtonCalls(sceneDir_ + "/" + scene.name() + ".json"));
    screenKeys_->clearFocus();
    records_->sceneLoaded();
    if (std::string missing = findMissingScenePicture(scene, assetDir_); !missing.empty()) {
        problem << "hkmahjong: missing asset: " << missing << " (named by scene " << scene.name()
                << ", looked in " << assetDir_ << ")\n";
        exitCode_ = kExitCannotRun;
        return false;
    }
    return true;
}

// The settings the game changed (the start menu's panel, F11): applied now and kept in the file.
void App::settingsChanged() {
    applySettings();
    std::string why;
    if (!settingsFile_.save(settings_, why) || !why.empty()) warn(why);
}

void App::applySettings() {
    settings_ = runtime_->platform().settings;
    audio_->setVolumes(settings_.voiceVolume, settings_.effectsVolume);
    if (window_->fullscreen() != settings_.fullscreen) window_->setFullscreen(settings_.fullscreen);
    dirty_ = true;
}

void App::refreshScreenSize() {
    window_->drawableSize(width_, height_);
    Screen& screen = runtime_->screen();
    if (screen.width == width_ && screen.height == height_) return;
    screen.width = width_;
    screen.height = height_;
    // Before the first scene the cameras fit themselves when they start.
    if (shownScene_) refitCameras(runtime_->scene().root());
    dirty_ = true;
}

void App::loop() {
    double lastFrame = seconds();
    while (running_) {
        double frameStart = frameStart_ = seconds();
        SDL_Event event;
        while (SDL_PollEvent(&event)) handle(event);
        for (const std::string& k : keysToRelease_) runtime_->input().setKey(k, false);
        keysToRelease_.clear();
        // Every path that changes the size (a drag, maximise, fullscreen, a move to a display of
        // another density) shows here, whether or not its event has come yet.
        refreshScreenSize();

        if (script_) {
            switch (script_->run(*this, frameStart, out_)) {
                case ScriptRunner::Outcome::Quit:
                    running_ = false;
                    break;
                case ScriptRunner::Outcome::Failed:
                    exitCode_ = kExitScriptFailed;
                    running_ = false;
                    break;
                case ScriptRunner::Outcome::Finished:
                    script_.reset();
                    break;
                case ScriptRunner::Outcome::Running:
                    break;
            }
            if (!running_) break;
        }

        // A nap is no stall: the game's time goes on by all of it, in steps of a frame at most.
        double dt = std::min(frameStart - lastFrame, std::max(kMaxFrameStep, longestStep_));
        lastFrame = frameStart;
        longestStep_ = kMaxFrameStep;
        feedShake(dt);
        runtime_->advance(dt * speed_, std::min(dt, kMaxFrameStep) * speed_);
        keepSaving();
        audio_->idle(frameStart);
        if (runtime_->device().quitRequested()) running_ = false;
        if (!followScene(err_)) running_ = false;
        if (running_ && !window_->minimised() && needsDrawing()) {
            drawFrame();
            lastDrawn_ = frameStart;
        }
        pace(frameStart);
    }
}

// Frames come at the game's target rate. A scene that has shown nothing new for a while sleeps
// until an event comes or its next timed routine is due instead; the game's time then goes on
// by the whole nap. A script's steps keep the frame rate.
void App::pace(double frameStart) {
    // A scene's loading and first frames (its pictures, the renderer's shader builds) leave
    // much freed memory in the heap: once the scene has settled, it goes back to the system.
    if (trimAt_ > 0 && frameStart >= trimAt_) {
        malloc_trim(0);
        trimAt_ = 0;
    }
    int fps = std::clamp(runtime_->device().targetFrameRate, 5, 120);
    double next = frameStart + 1.0 / fps;
    bool nap = !script_ && frameStart - lastDrawn_ >= kStillBeforeNap && speed_ > 0;
    if (nap) {
        Scheduler& s = runtime_->scheduler();
        double wait = kLongestNap;
        if (s.pending() > 0) wait = std::min(wait, (s.nextDue() - s.now()) / speed_);
        // The loop's own timers: handing memory back, a notice's end, a save tried again.
        if (trimAt_ > 0) wait = std::min(wait, trimAt_ - frameStart);
        if (!notice_.empty()) wait = std::min(wait, noticeUntil_ - frameStart);
        if (store_->unsaved()) wait = std::min(wait, nextSaveRetry_ - frameStart);
        next = std::max(next, frameStart + wait);
        longestStep_ = wait + kMaxFrameStep;
    }
    double left = next - seconds();
    if (left <= 0) return;
    if (nap)
        SDL_WaitEventTimeout(nullptr, int(left * 1000));
    else
        SDL_Delay(Uint32(left * 1000));
}

void App::showNotice(const std::string& text) {
    if (text.empty()) return;
    notice_ = text;
    noticeUntil_ = seconds() + kNoticeSeconds;
    dirty_ = true;
}

// A save the file refused waits in the store; it is tried again now and then, and the player
// hears of the trouble once.
void App::keepSaving() {
    if (store_->unsaved() && seconds() >= nextSaveRetry_) {
        nextSaveRetry_ = seconds() + kSaveRetrySeconds;
        store_->flush();
    }
    if (!saveTroubleTold_ && !store_->writeProblem().empty()) {
        saveTroubleTold_ = true;
        err_ << "hkmahjong: progress could not be saved (" << store_->writeProblem()
             << "); playing on, it is tried again\n";
        showNotice(saveFailedNoticeText());
    }
    if (!notice_.empty() && seconds() >= noticeUntil_) {
        notice_.clear();
        dirty_ = true;
    }
}

// Closing the window, SIGTERM and SIGINT (SDL turns both into a quit event) end the loop
// here: the progress is written as one save point. At the table its money is what the last
// settled hand left, so quitting mid-hand neither wins nor escapes a loss.
void App::saveOnExit() {
    // A script may end the game before its first frame.
    heldStore_->release();
    SceneObject* data = runtime_->scene().find("AllGameData");
    auto* progress = data ? data->get<Allgamedatanodestory>() : nullptr;
    if (progress) progress->savePoint();
    if (!store_->flush())
        err_ << "hkmahjong: progress could not be saved at exit (" << store_->writeProblem()
             << ")\n";
}

void App::handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT:
            running_ = false;
            break;
        case SDL_WINDOWEVENT:
            // A pointer coming back in from elsewhere did not jump there.
            if (e.window.event == SDL_WINDOWEVENT_ENTER || e.window.event == SDL_WINDOWEVENT_LEAVE)
                lastPointer_.reset();
            if (e.window.event == SDL_WINDOWEVENT_EXPOSED ||
                e.window.event == SDL_WINDOWEVENT_RESTORED) {
                dirty_ = true;
                window_->shownPictureLost();
            }
            break;
        case SDL_KEYDOWN:
            runtime_->input().setKey(SDL_GetKeyName(e.key.keysym.sym), true);
            if (!e.key.repeat) pressKey(SDL_GetKeyName(e.key.keysym.sym));
            break;
        case SDL_KEYUP:
            runtime_->input().setKey(SDL_GetKeyName(e.key.keysym.sym), false);
            break;
        case SDL_MOUSEMOTION: {
            float k = window_->pixelsPerPoint();
            float x = float(e.motion.x) * k, y = float(e.motion.y) * k;
            // From the positions: SDL reports no relative motion for a pointer that was
            // moved to a place (a warp) rather than pushed there.
            if (lastPointer_) {
                mouseDx_ += x - (*lastPointer_)[0];
                mouseDy_ += y - (*lastPointer_)[1];
            }
            lastPointer_ = {x, y};
            movePointer(x, float(height_) - y);
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.button == SDL_BUTTON_LEFT) {
                float k = window_->pixelsPerPoint();
                pressPointer(float(e.button.x) * k, float(height_) - float(e.button.y) * k);
            }
            break;
        default:
            break;
    }
}

void App::pressKey(const std::string& name) {
    dirty_ = true;
    if (askingToQuit_) {
        // Only the answer counts while the question is asked.
        if (name == "Return" || name == "Keypad Enter" || name == "Space" || name == "Y")
            running_ = false;
        if (name == "Escape" || name == "N") askingToQuit_ = false;
        return;
    }
    // X shakes the device, as a quick back-and-forth of the mouse does.
    if (name == "X") shakeFrames_ = 2;
    if (name == "F11") {
        runtime_->platform().settings.fullscreen = !window_->fullscreen();
        settingsChanged();
        return;
    }
    // The replay viewer, while open, takes its keys before the game does.
    if (records_->key(name)) {
        runtime_->afterEvent();
        return;
    }
    if (name == "Escape") {
        // The topmost thing open closes: the help, else a panel of the scene; on a bare
        // screen the game asks before it ends.
        if (keyboard_->helpShown())
            keyboard_->hideHelp();
        else if (!screenKeys_->closeTopmostPanel())
            askingToQuit_ = true;
        runtime_->afterEvent();
        return;
    }
    if (name == "Tab") {
        screenKeys_->moveFocus(SDL_GetModState() & KMOD_SHIFT ? -1 : 1);
        return;
    }
    bool press = name == "Return" || name == "Keypad Enter" || name == "Space";
    if (!(press && screenKeys_->pressFocused())) keyboard_->press(name);
    runtime_->afterEvent();
}

void App::movePointer(float x, float y) {
    Input& input = runtime_->input();
    input.touchX = x;
    input.touchY = y;
    CanvasTransform canvas{letterbox(width_, height_)};
    input.pointerOverControl = pickControl(runtime_->scene(), canvas, x, y).overInterface;
}

void App::pressPointer(float x, float y) {
    movePointer(x, y);
    dirty_ = true;
    // A click anywhere while the game asks whether to quit means no.
    if (askingToQuit_) {
        askingToQuit_ = false;
        return;
    }
    CanvasTransform canvas{letterbox(width_, height_)};
    PickResult hit = pickAt(runtime_->scene(), canvas, width_, height_, x, y);
    if (hit.control)
        runtime_->tap(hit.control);
    else if (hit.worldObject && !(runtime_->platform().settings.secondClickDiscard &&
                                  keyboard_->raiseOrDiscard(hit.worldObject)))
        runtime_->tap(hit.worldObject);
}

// The accelerometer of a desk: the mouse's speed, plus a strong jolt while a shake key acts.
void App::feedShake(double dt) {
    Vec3 a{0, 0, -1};
    if (dt > 0) {
        a.x = mouseDx_ / float(dt) / kPixelsPerSecondPerG;
        a.y = -mouseDy_ / float(dt) / kPixelsPerSecondPerG;
    }
    if (shakeFrames_ > 0) {
        a.x += 3;
        --shakeFrames_;
    }
    runtime_->input().acceleration = a;
    mouseDx_ = mouseDy_ = 0;
}

bool App::needsDrawing() {
    const SceneObject* highlight = keyboard_->chosenPiece();
    return dirty_ || runtime_->scene().version() != drawnVersion_ || highlight != drawnHighlight_ ||
           keyboard_->helpShown() != drawnHelp_;
}

// The loop has read the window's size at the start of this frame.
void App::drawFrame() {
    bool lastFrameKept = window_->beginFrame(width_, height_);
    Scene& scene = runtime_->scene();
    drawnHighlight_ = keyboard_->chosenPiece();
    drawnHelp_ = keyboard_->helpShown();
    drawnVersion_ = scene.version();
    dirty_ = false;
    std::vector<CanvasCommand> overlay;
    if (SceneObject* focus = screenKeys_->focused())
        overlay = focusFrame(focus->screenRect(), width_, height_);
    if (drawnHelp_)
        for (CanvasCommand& c :
             helpOverlay(helpLines(scene, keyboard_->buttons()), width_, height_))
            overlay.push_back(c);
    if (askingToQuit_)
        for (CanvasCommand& c : quitQuestion(width_, height_)) overlay.push_back(c);
    if (!notice_.empty())
        for (CanvasCommand& c : noticeBanner(notice_, width_, height_)) overlay.push_back(c);
    auto shown = renderer_->render(scene, width_, height_, seconds(), drawnHighlight_, overlay,
                                   lastFrameKept, window_->showsPictureParts());
    window_->present(shown);
    if (renderer_->stats().stillRedraws != stillRedrawsSeen_) {
        stillRedrawsSeen_ = renderer_->stats().stillRedraws;
        trimAt_ = std::max(trimAt_, frameStart_ + kTrimAfterStill);
    }
    if (!firstFrameReported_) {
        firstFrameReported_ = true;
        // The game runs: what the first scene wrote reaches the file now, not before the
        // frame, which would wait for the disk.
        heldStore_->release();
        // After the first frame: loading the sound library maps some 25 files, which holds up
        // the page faults of this thread's drawing. SDL starts no other subsystem from here on.
        audio_->openMeanwhile();
        coolHeap();
        note("hkmahjong: first frame drawn " + std::to_string(int(seconds() * 1000)) +
             " ms after start");
    }
    if (sceneChange_) {
        auto ms = [](double s) { return int(s * 1000 + 0.5); };
        note("hkmahjong: scene " + sceneChange_->scene + " drawn " +
             std::to_string(ms(seconds() - sceneChange_->began)) +
             " ms after the change began (loaded in " +
             std::to_string(ms(sceneChange_->loaded - sceneChange_->began)) + " ms)");
        sceneChange_.reset();
        textures_->releaseUndrawn();
    }
}

bool App::tap(const std::string& path) {
    bool acted = runtime_->tap(path);
    dirty_ = true;
    return acted;
}

void App::click(float x, float y) { pressPointer(x, float(height_) - y); }

// The system pointer itself moves: the window hears of it as of a hand on the mouse.
void App::moveMouse(float x, float y) {
    float k = 1 / window_->pixelsPerPoint();
    SDL_WarpMouseInWindow(window_->sdl(), int(x * k + 0.5f), int(y * k + 0.5f));
}

std::optional<std::array<float, 2>> App::pointOf(const std::string& path) {
    SceneObject* obj = runtime_->scene().find(path);
    if (!obj) return std::nullopt;
    return screenPointOf(runtime_->scene(), *obj, width_, height_);
}

std::optional<std::array<float, 2>> App::handPoint(int position) {
    SceneObject* card = runtime_->scene().find("AllCard");
    AllCsrd* table = card ? card->get<AllCsrd>() : nullptr;
    if (!table || !table->seats.Allplayers[1]) return std::nullopt;
    const auto& hand = table->seat(Seat(1)).handlist;
    if (position < 0) position += int(hand.size());
    if (position < 0 || size_t(position) >= hand.size()) return std::nullopt;
    int tile = hand[size_t(position)];
    if (tile < 0 || size_t(tile) >= table->wall.allcards.size()) return std::nullopt;
    return screenPointOf(runtime_->scene(), *table->wall.allcards[size_t(tile)], width_, height_);
}

void App::key(const std::string& name) {
    std::string canonical = SDL_GetKeyName(SDL_GetKeyFromName(name.c_str()));
    runtime_->input().setKey(canonical, true);
    pressKey(canonical);
    // Held through one frame, so that per-frame behaviours see it.
    keysToRelease_.push_back(canonical);
}

std::string App::screenshot(const std::string& file) {
    refreshScreenSize();
    drawFrame();
    std::string error;
    if (!writePng(file, renderer_->lastFrame(), error))
        return "cannot write " + file + ": " + error;
    out_ << "screenshot " << file << "\n";
    return "";
}

void App::resizeWindow(int width, int height) { SDL_SetWindowSize(window_->sdl(), width, height); }

void App::windowAction(const std::string& action) {
    if (action == "maximise") SDL_MaximizeWindow(window_->sdl());
    if (action == "minimise") SDL_MinimizeWindow(window_->sdl());
    if (action == "restore") SDL_RestoreWindow(window_->sdl());
}

// The window as the display shows it, which may differ from the frame the game drew.
std::string App::windowShot(const std::string& file) {
    std::optional<Image> shown = window_->readShown();
    if (!shown) return "cannot read the window back from the display";
    std::string error;
    if (!writePng(file, *shown, error)) return "cannot write " + file + ": " + error;
    out_ << "windowshot " << file << "\n";
    return "";
}

std::string App::writeState(const std::string& file) {
    std::ofstream out(file);
    if (!out) return "cannot write " + file;
    out << state().dump(2) << "\n";
    return out ? "" : "cannot write " + file;
}

nlohmann::json App::state() {
    nlohmann::json s = gameState(*runtime_, width_, height_);
    if (SceneObject* focus = screenKeys_->focused()) s["focus"] = objectPath(*focus);
    s["asking"] = askingToQuit_ ? "quit" : "";
    if (keyboard_->helpShown()) {
        s["help"] = nlohmann::json::array();
        for (const HelpLine& l : helpLines(runtime_->scene(), keyboard_->buttons()))
            s["help"].push_back(l.keys + " " + l.words);
    }
    s["data"] = {{"assets", assetDir_}, {"scenes", sceneDir_}};
    s["sound"] = {{"silent", audio_->silent()},
                  {"voiceVolume", settings_.voiceVolume},
                  {"effectsVolume", settings_.effectsVolume},
                  {"lastVoiceLevel", audio_->lastLevel(true)},
                  {"lastEffectsLevel", audio_->lastLevel(false)}};
    s["window"] = {{"size", {width_, height_}},
                   {"fullscreen", window_->fullscreen()},
                   {"minimised", window_->minimised()}};
    s["frames"] = {{"drawn", renderer_->stats().frames},
                   {"stillRedraws", renderer_->stats().stillRedraws},
                   {"canvasRedraws", renderer_->stats().canvasRedraws},
                   {"partialUpdates", renderer_->stats().partialUpdates},
                   {"stillPartRedraws", renderer_->stats().stillPartRedraws},
                   {"hiddenMoving", renderer_->stats().hiddenMoving},
                   {"canvasLayouts", renderer_->stats().canvasLayouts}};
    s["pictures"] = textures_->held();
    return s;
}

}  // namespace hk::app
