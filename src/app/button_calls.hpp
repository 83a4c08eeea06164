#pragma once

#include <string>
#include <vector>

namespace hk::app {

// The buttons a scene definition declares: the object's path and the operation it calls.
struct ButtonCall {
    std::string path;
    std::string call;
    int arg = 0;
};

// Reads the buttons of a scene definition file (copies made with "count" included). Empty when
// the file cannot be read; the scene loader reports bad definitions itself.
std::vector<ButtonCall> readButtonCalls(const std::string& sceneFile);

}  // namespace hk::app
