#pragma once

// The real venue scenes on the headless platform: a game starts at the start menu "0", as the
// program does, and a test then walks into the venue it is about.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/runtime.hpp"
#include "platform/space.hpp"
#include "progress/allgamedatanodestory.hpp"
#include "progress/register.hpp"
#include "table/register.hpp"
#include "town/register.hpp"
#include "venues/register.hpp"

namespace hk {

// A store that outlives a runtime, so that a test can start the program again over it.
class SharedStore : public KeyValueStore {
  public:
    explicit SharedStore(std::shared_ptr<MemoryStore> s) : s_(std::move(s)) {}
    bool hasKey(const std::string& k) const override { return s_->hasKey(k); }
    int getInt(const std::string& k) const override { return s_->getInt(k); }
    std::string getText(const std::string& k) const override { return s_->getText(k); }
    void setInt(const std::string& k, int v) override { s_->setInt(k, v); }
    void setText(const std::string& k, const std::string& v) override { s_->setText(k, v); }
    void begin() override {}
    void commit() override {}

  private:
    std::shared_ptr<MemoryStore> s_;
};

inline const std::string kTestTvAddress = "https://tv.example.org/news";

class VenueGame {
  public:
    using Prepare = std::function<void(Allgamedatanodestory&)>;

    explicit VenueGame(std::shared_ptr<MemoryStore> store = std::make_shared<MemoryStore>(),
                       uint64_t seed = 1,
                       const VenueSettings& settings = {checkTvAddress(kTestTvAddress)})
        : store_(store), rt(options(store, seed)) {
        registerProgressBehaviours(rt.registry());
        registerTableBehaviours(rt.registry());
        registerTownBehaviours(rt.registry());
        registerVenueBehaviours(rt.registry(), settings);
        rt.loadScene("0");
    }

    // The start menu, then the venue over progress that `prepare` may change first.
    void enter(const std::string& scene, const Prepare& prepare = {}) {
        if (prepare) prepare(progress());
        rt.loadScene(scene);
    }

    Allgamedatanodestory& progress() {
        return *rt.scene().find("AllGameData")->get<Allgamedatanodestory>();
    }
    SceneObject& find(const std::string& path) {
        SceneObject* o = rt.scene().find(path);
        if (!o) ADD_FAILURE() << "no object " << path << " in " << rt.scene().name();
        return o ? *o : rt.scene().root();
    }
    std::string text(const std::string& path) {
        const auto& label = find(path).label();
        return label ? label->text : "<no label>";
    }
    bool shown(const std::string& path) { return find(path).activeInHierarchy(); }
    bool tap(const std::string& path) { return rt.tap(path); }
    template <class T>
    T& behaviour(const std::string& path) {
        T* b = find(path).get<T>();
        if (!b) throw std::runtime_error("no behaviour on " + path);
        return *b;
    }
    // The clips played since the last call.
    std::vector<std::string> sounds() {
        std::vector<std::string> out;
        for (auto& p : rt.audio().played()) out.push_back(p.clip);
        rt.audio().clearPlayed();
        return out;
    }
    // Puts the finger where a world point shows on the screen.
    void pointat(const Vec3& world) {
        Vec3 px = worldToScreen(*rt.scene().find("Main Camera"), rt.screen(), world);
        rt.input().touchX = px.x;
        rt.input().touchY = px.y;
    }
    std::string scene() { return rt.scene().name(); }
    const std::shared_ptr<MemoryStore>& store() const { return store_; }

  private:
    static Runtime::Options options(const std::shared_ptr<MemoryStore>& store, uint64_t seed) {
        Runtime::Options o;
        o.seed = seed;
        o.sceneDir = std::string(HKMJ_ASSET_DIR) + "/scenes";
        o.store = std::make_unique<SharedStore>(store);
        return o;
    }

    std::shared_ptr<MemoryStore> store_;

  public:
    Runtime rt;
};

}  // namespace hk
