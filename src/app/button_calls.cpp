/*
 * Flattens the nested objects of a scene's JSON file into a list of buttons with slash-joined
 * paths, and matches such buttons against a wanted call.
 */
#include "app/button_calls.hpp"

#include <fstream>
#include <nlohmann/json.hpp>

namespace hk::app {

namespace {

std::string expandIndex(std::string name, int i) {
    // Replaces every "{i}": "a{i}b{i}" with 2 gives "a2b2".
    for (size_t at; (at = name.find("{i}")) != std::string::npos;)
        name.replace(at, 3, std::to_string(i));
    return name;
}

void collect(const nlohmann::json& entries, const std::string& prefix,
             std::vector<ButtonCall>& out) {
    if (!entries.is_array()) return;
    for (const auto& e : entries) {
        if (!e.is_object() || !e.contains("name") || !e["name"].is_string()) continue;
        // A count of zero or less drops the entry together with its children.
        int count = e.value("count", 1);
        for (int i = 0; i < count; ++i) {
            std::string path = prefix + expandIndex(e["name"].get<std::string>(), i);
            if (e.contains("button") && e["button"].is_object()) {
                const auto& b = e["button"];
                ButtonCall bc;
                bc.path = path;
                bc.call = b.value("call", "");
                bc.arg = b.value("arg", 0);
                out.push_back(bc);
            }
            // Children are collected once per copy: "Seat{i}" with count 2 and a child "Ok" gives
            // "Seat0/Ok" and "Seat1/Ok". A child's own "{i}" follows the child's count, not its
            // parent's.
            if (e.contains("children")) collect(e["children"], path + "/", out);
        }
    }
}

}  // namespace

bool makesCall(const ButtonCall& button, std::string_view wanted) {
    size_t space = wanted.find(' ');
    if (space == std::string_view::npos) return button.call == wanted;
    // The argument is compared as text, so "Btnstart 01" does not match an argument of 1.
    return button.call == wanted.substr(0, space) &&
           std::to_string(button.arg) == wanted.substr(space + 1);
}

std::vector<ButtonCall> readButtonCalls(const std::string& sceneFile) {
    std::ifstream in(sceneFile);
    if (!in) return {};
    // With exceptions off, malformed JSON gives a discarded value, which is no object, so the list
    // stays empty.
    nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    std::vector<ButtonCall> out;
    if (doc.is_object() && doc.contains("objects")) collect(doc["objects"], "", out);
    return out;
}

}  // namespace hk::app
