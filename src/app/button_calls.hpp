#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace hk::app {

// The buttons a scene definition declares: the object's path and the operation it calls.
struct ButtonCall {
    std::string path;
    std::string call;
    int arg = 0;
};

// Whether the button makes the operation `wanted` names: "Btnpass" (any argument) or
// "Btnstart 1" (with that argument only).
bool makesCall(const ButtonCall& button, std::string_view wanted);

// Reads the buttons of a scene definition file (copies made with "count" included). Empty when
// the file cannot be read; the scene loader reports bad definitions itself.
std::vector<ButtonCall> readButtonCalls(const std::string& sceneFile);

}  // namespace hk::app
