#pragma once

#include <string>
#include <vector>

#include "platform/scene.hpp"

namespace hk::app {

// Whether a resource path has its file in the asset folder: a picture <path>.png or a sound
// <path>.wav.
bool hasAsset(const std::string& assetDir, const std::string& resourcePath);

// The first resource named in <assetDir>/manifest.txt that has no file, or a message that the
// manifest itself is missing; empty when all are there.
std::string findMissingManifestAsset(const std::string& assetDir);

// The first picture a scene's objects name (sprites and materials, hidden objects and
// templates included) that has no file; empty when all are there.
std::string findMissingScenePicture(Scene& scene, const std::string& assetDir);

}  // namespace hk::app
