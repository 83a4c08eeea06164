/*
 * Builds the platform services and the scene manager, then drives the game by taps, contacts and
 * clock steps. The services come from the options or from in-memory defaults, and the platform
 * holds references to them. Each event or scheduler step that runs is followed by afterEvent,
 * which the scheduler calls receive as a callback.
 */
#include "platform/runtime.hpp"

#include <array>
#include <span>
#include <stdexcept>
#include <vector>

namespace hk {

namespace {

std::string requireSceneDir(std::string dir) {
    if (dir.empty())
        throw std::invalid_argument("Runtime::Options::sceneDir must name the scene folder");
    return dir;
}

}  // namespace

Runtime::Runtime(Options options)
    : audio_(options.audio ? std::move(options.audio) : std::make_unique<Audio>()),
      store_(options.store ? std::move(options.store) : std::make_unique<MemoryStore>()),
      device_(options.device ? std::move(options.device) : std::make_unique<Device>(options.seed)) {
    // The platform and the scene manager need each other: the platform is made first with a null
    // `scenes`, which is filled in once the manager exists.
    platform_ = std::unique_ptr<Platform>(
        new Platform{scheduler_, *audio_, *store_, *device_, input_, screen_, nullptr});
    scenes_ = std::make_unique<SceneManager>(*platform_, registry_,
                                             requireSceneDir(std::move(options.sceneDir)));
    platform_->scenes = scenes_.get();
    scenes_->keepDefinitions(options.keepSceneDefinitions);
    // Cancels what the scheduler holds for an object when it is destroyed, so no routine runs on
    // for a dead owner.
    scenes_->current().onDestroy = [this](SceneObject* o) { scheduler_.cancelOwner(o); };
}

Runtime::~Runtime() {
    // Routines hold pointers into the scene; drop them before the objects go.
    scheduler_ = Scheduler{};
}

void Runtime::loadScene(const std::string& name) {
    scenes_->loadNow(name);
    afterEvent();
}

bool Runtime::tap(const std::string& pathOrName) { return tap(scene().find(pathOrName)); }

// A missing or inactive object returns false before onTap and afterEvent. An object with onClick
// never passes the tap to its behaviours: when not interactable it returns false, though onTap and
// afterEvent still run.
bool Runtime::tap(SceneObject* obj) {
    if (!obj || !obj->activeInHierarchy()) return false;
    if (onTap) onTap(*obj);
    bool acted = false;
    if (obj->onClick) {
        if (obj->interactable) {
            auto click = obj->onClick;  // the click may destroy the button
            click();
            acted = true;
        }
    } else {
        // The behaviours as they were before the tap, which may add or remove some. A piece
        // has one or two: they are listed in place unless there are many.
        const auto& attached = obj->behaviours();
        std::array<Behaviour*, 4> few{};
        std::vector<Behaviour*> many;
        std::span<Behaviour*> targets;
        if (attached.size() <= few.size()) {
            for (size_t i = 0; i < attached.size(); ++i) few[i] = attached[i].get();
            targets = std::span(few).first(attached.size());
        } else {
            for (auto& b : attached) many.push_back(b.get());
            targets = many;
        }
        for (Behaviour* b : targets) b->onTap();
        acted = !targets.empty();
    }
    afterEvent();
    return acted;
}

// Tells only the behaviours of `a`; `b` hears of it through a second call with the two swapped.
// The pointers are copied first because a handler may change the list.
void Runtime::contact(SceneObject& a, SceneObject& b) {
    std::vector<Behaviour*> targets;
    for (auto& bh : a.behaviours()) targets.push_back(bh.get());
    for (Behaviour* t : targets) t->onContact(b);
    afterEvent();
}

// The limit is tested before each step: from 10 with maxSeconds 5, work due at 15 still runs,
// while work due at 15.1 stays pending and gives false.
bool Runtime::runUntilIdle(double maxSeconds) {
    double limit = scheduler_.now() + maxSeconds;
    while (scheduler_.pending() > 0) {
        if (scheduler_.nextDue() > limit) return false;
        scheduler_.runNext([this] { afterEvent(); });
    }
    return true;
}

bool Runtime::runUntil(const std::function<bool()>& pred, double maxSeconds) {
    double limit = scheduler_.now() + maxSeconds;
    // Tested before the first step, so a condition that already holds leaves the clock alone.
    while (!pred()) {
        if (scheduler_.pending() == 0 || scheduler_.nextDue() > limit) return false;
        scheduler_.runNext([this] { afterEvent(); });
    }
    return true;
}

void Runtime::advance(double seconds, double frameStep) {
    double end = scheduler_.now() + seconds;
    // Without a positive step the clock goes straight to the end and runFrame is not called.
    if (frameStep <= 0) {
        scheduler_.advanceTo(end, [this] { afterEvent(); });
        return;
    }
    while (scheduler_.now() < end) {
        // The last step is cut to fit: 1 second in steps of 0.4 gives 0.4, 0.4 and 0.2. Timed work
        // comes before each frame's own.
        double next = std::min(end, scheduler_.now() + frameStep);
        scheduler_.advanceTo(next, [this] { afterEvent(); });
        scheduler_.runFrame();
        afterEvent();
    }
}

}  // namespace hk
