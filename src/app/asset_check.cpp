/*
 * Checks on disk that resource paths, which carry no extension, have files under the asset folder.
 * One search reads a text list, the other walks a scene's object tree. Both stop at the first gap
 * and return it, so an empty string means nothing is missing.
 */
#include "app/asset_check.hpp"

#include <filesystem>
#include <fstream>

namespace hk::app {

namespace {

std::string missingIn(const SceneObject& obj, const std::string& assetDir) {
    // An empty path means the object names no picture, so it counts as present.
    auto isMissing = [&](const std::string& path) {
        return !path.empty() && !std::filesystem::exists(assetDir + "/" + path + ".png");
    };
    if (isMissing(obj.sprite())) return obj.sprite();
    for (const std::string& m : obj.materials())
        if (isMissing(m)) return m;
    for (const auto& child : obj.children())
        if (std::string m = missingIn(*child, assetDir); !m.empty()) return m;
    return "";
}

}  // namespace

bool hasAsset(const std::string& assetDir, const std::string& resourcePath) {
    namespace fs = std::filesystem;
    return fs::exists(assetDir + "/" + resourcePath + ".png") ||
           fs::exists(assetDir + "/" + resourcePath + ".wav");
}

std::string findMissingManifestAsset(const std::string& assetDir) {
    std::string manifest = assetDir + "/manifest.txt";
    std::ifstream in(manifest);
    if (!in) return "the asset list " + manifest + " (the pictures and sounds are not generated)";
    std::string line;
    while (std::getline(in, line)) {
        // A list with CRLF line ends can leave a '\r' here, which would become part of the file
        // name.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        if (!hasAsset(assetDir, line)) return line;
    }
    return "";
}

std::string findMissingScenePicture(Scene& scene, const std::string& assetDir) {
    return missingIn(scene.root(), assetDir);
}

}  // namespace hk::app
