#pragma once

#include <array>
#include <string>
#include <string_view>

#include "platform/behaviour.hpp"

namespace hk {

class Allgamedatanodestory;
class SceneObject;

// The start menu "0": a quotation, the voice and frame-rate settings, the player's settings, the
// achievements, and the way into the game.
class Startmenu : public Behaviour {
  public:
    static constexpr std::string_view kTypeName = "Startmenu";
    std::string_view typeName() const override { return kTypeName; }
    void start() override;
    bool call(std::string_view method, int arg) override;
    bool handlesCall(std::string_view method) const override;

    void presssetting();
    void setvoice(int i);
    void setfps(int i);
    void setcancel();
    void loadgame();
    void quitgame();
    // The player's settings of the panel's rows (volumes, computer speed, fullscreen, discard
    // by a second click): the row's call changes its setting, the panel shows it, the game
    // keeps it.
    bool changeSetting(std::string_view method, int arg);
    void showSettings();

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
