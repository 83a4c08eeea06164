#pragma once

#include <array>
#include <string>
#include <string_view>

#include "platform/behaviour.hpp"

namespace hk {

class Allgamedatanodestory;
class SceneObject;

// The start menu "0": a quotation, the voice and frame-rate settings, the achievements, and the
// way into the game.
class Startmenu : public Behaviour {
  public:
    static constexpr std::string_view kTypeName = "Startmenu";
    std::string_view typeName() const override { return kTypeName; }
    void start() override;
    bool call(std::string_view method, int arg) override;

    void presssetting();
    void setvoice(int i);
    void setfps(int i);
    void setcancel();
    void loadgame();
    void quitgame();

    SceneObject* pansetting = nullptr;
    SceneObject* morftext = nullptr;
    SceneObject* fpstext = nullptr;
    SceneObject* speechtext = nullptr;
    SceneObject* ach1text = nullptr;
    SceneObject* ach2text = nullptr;
    SceneObject* alldata = nullptr;
    Allgamedatanodestory* gamedatas = nullptr;
    std::array<std::string, 15> speech;
};

}  // namespace hk
