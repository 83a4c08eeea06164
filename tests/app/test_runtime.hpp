#pragma once

#include "platform/runtime.hpp"

namespace hk::app {

// A headless runtime for tests that build their scenes from text.
inline Runtime::Options testRuntimeOptions() {
    Runtime::Options o;
    o.sceneDir = HKMJ_TEST_SCENE_DIR;
    return o;
}

}  // namespace hk::app
