// Every scene's behaviours find their objects through one lookup: a scene file that lacks an
// object its behaviours need, or a button naming a method nobody has, stops the load with an
// error naming the scene and the object, not a crash later.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "venue_game.hpp"

namespace hk {
namespace {

using nlohmann::json;

json sceneFile(const std::string& name) {
    std::ifstream in(std::string(HKMJ_ASSET_DIR) + "/scenes/" + name + ".json");
    return json::parse(in);
}

// The entry at a path of names ("Canvas/Pan1/Mglasspan") among a list of entries.
json* entryAt(json& entries, std::string_view path) {
    const size_t slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    for (json& e : entries) {
        if (e["name"] != first) continue;
        if (slash == std::string_view::npos) return &e;
        if (e.contains("children")) return entryAt(e["children"], path.substr(slash + 1));
    }
    return nullptr;
}

void removeEntry(json& entries, std::string_view path) {
    const size_t slash = path.rfind('/');
    json* list = &entries;
    if (slash != std::string_view::npos)
        list = &(*entryAt(entries, path.substr(0, slash)))["children"];
    const std::string last(path.substr(slash == std::string_view::npos ? 0 : slash + 1));
    for (size_t i = 0; i < list->size(); ++i)
        if ((*list)[i]["name"] == last) {
            list->erase(i);
            return;
        }
    FAIL() << "no entry " << path;
}

TEST(SceneBindingsTest, AMissingObjectOrButtonMethodIsANamedErrorInEveryScene) {
    const struct {
        const char* scene;
        const char* path;
        // "remove" the entry, "unbehave" it (drop its behaviours), or "miscall" its button.
        const char* change;
        const char* expected;
    } cases[] = {
        {"1", "Canvas/Steel", "remove", "scene \"1\" has no object \"Canvas/Steel\""},
        {"1", "Canvas/Pan1/Mglasspan", "remove",
         "scene \"1\" has no object \"Canvas/Pan1/Mglasspan\""},
        {"1", "Canvas/Gametypefan", "remove", "scene \"1\" has no object \"Gametypefan\""},
        {"1", "AllCard", "unbehave", "object \"AllCard\" carries no AllCsrd behaviour"},
        {"1", "Canvas/Start", "miscall", "has no method \"Btnnothing\""},
        {"0", "Canvas/Sp", "remove", "scene \"0\" has no object \"Canvas/Sp\""},
        {"GameRoom", "Canvas/FastF/Fbread/Fbreadp", "remove",
         "scene \"GameRoom\" has no object \"Canvas/FastF/Fbread/Fbreadp\""},
        {"GameRoom", "Ground", "unbehave", "\"Ground\" carries no behaviour \"Gameroommove\""},
        {"Walking", "Canvas/Pan1/Energy/Moneyi", "remove",
         "scene \"Walking\" has no object \"Canvas/Pan1/Energy/Moneyi\""},
        {"Walking", "Cube", "unbehave", "\"Cube\" carries no behaviour \"MoveScript\""},
        {"GoodFood", "Canvas/P3/Talking", "remove",
         "scene \"GoodFood\" has no object \"Canvas/P3/Talking\""},
        {"Gov", "Testbox", "remove", "scene \"Gov\" has no object \"Testbox\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + " " + c.path + " " + c.change);
        json doc = sceneFile(c.scene);
        const std::string change = c.change;
        if (change == "remove") {
            removeEntry(doc["objects"], c.path);
        } else {
            json* e = entryAt(doc["objects"], c.path);
            ASSERT_NE(e, nullptr);
            if (change == "unbehave")
                e->erase("behaviours");
            else
                (*e)["button"]["call"] = "Btnnothing";
        }
        VenueGame g;
        try {
            g.rt.scenes().loadFromText(c.scene, doc.dump());
            ADD_FAILURE() << "loaded";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace hk
