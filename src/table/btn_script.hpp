#pragma once

#include <string_view>

#include "platform/behaviour.hpp"

namespace hk {

class Allgamedatanodestory;
class SceneObject;

// Forwards the table scene's buttons to the table. A button in the scene names the method and
// its fixed argument ("call": "Btnstart", "arg": 1); the table ("AllCard") is looked up when the
// button is pressed, and the table operation itself decides whether the press counts.
class BtnScript : public Behaviour {
  public:
    static constexpr std::string_view kTypeName = "BtnScript";

    std::string_view typeName() const override { return kTypeName; }
    void start() override;
    bool call(std::string_view method, int arg) override;
    bool handlesCall(std::string_view method) const override { return handles(method); }
    // Whether a button may name this method.
    static bool handles(std::string_view method);

    SceneObject* alldata = nullptr;             // "AllGameData"
    Allgamedatanodestory* gamedatas = nullptr;  // the progress object on it
};

}  // namespace hk
