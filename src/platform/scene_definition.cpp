#include "platform/scene_definition.hpp"

#include <algorithm>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string_view>

#include "platform/behaviour.hpp"
#include "platform/scene.hpp"

namespace hk {

namespace {

using nlohmann::json;

struct Builder {
    const std::string& source;
    const BehaviourRegistry& registry;
    BuiltScene out;

    [[noreturn]] void fail(const std::string& where, const std::string& what) const {
        throw std::runtime_error("scene file " + source + ": " + where + ": " + what);
    }

    // "{i}" and "{i/4+1}" expand by the copy index of a counted entry.
    static std::string expand(std::string text, int index) {
        auto replaceAll = [&](const std::string& key, const std::string& value) {
            for (size_t at = text.find(key); at != std::string::npos;
                 at = text.find(key, at + value.size()))
                text.replace(at, key.size(), value);
        };
        replaceAll("{i/4+1}", std::to_string(index / 4 + 1));
        replaceAll("{i}", std::to_string(index));
        return text;
    }

    Vec3 vec3(const json& v, const std::string& where) const {
        if (!v.is_array() || v.size() != 3 || !v[0].is_number() || !v[1].is_number() ||
            !v[2].is_number())
            fail(where, "expected [x, y, z]");
        return {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
    }

    Rect rect(const json& v, const std::string& where) const {
        if (!v.is_array() || v.size() != 4) fail(where, "expected [x, y, w, h]");
        for (auto& n : v)
            if (!n.is_number()) fail(where, "expected [x, y, w, h]");
        return {v[0].get<float>(), v[1].get<float>(), v[2].get<float>(), v[3].get<float>()};
    }

    // A misspelt field would otherwise be dropped without a word.
    void onlyFields(const json& object, std::initializer_list<std::string_view> known,
                    const std::string& where) const {
        if (!object.is_object()) fail(where, "expected an object");
        for (auto& [key, value] : object.items())
            if (std::find(known.begin(), known.end(), key) == known.end())
                fail(where, "unknown field \"" + key + "\"");
    }

    std::string text(const json& entry, const char* key, const std::string& where) const {
        const json& v = entry[key];
        if (!v.is_string()) fail(where + "." + key, "expected a text");
        return v.get<std::string>();
    }

    void build(const json& entry, SceneObject& parent, bool parentOnScreen,
               const std::string& where) {
        if (!entry.is_object()) fail(where, "expected an object entry");
        if (!entry.contains("name") || !entry["name"].is_string()) fail(where, "missing name");
        int count = 1;
        bool counted = entry.contains("count");
        if (counted) {
            if (!entry["count"].is_number_integer() || entry["count"].get<int>() < 0)
                fail(where, "count must be a whole number");
            count = entry["count"].get<int>();
        }
        for (int i = 0; i < count; ++i) {
            std::string name = entry["name"].get<std::string>();
            if (counted) name = expand(name, i);
            std::string at = where + "/" + name;
            try {
                buildOne(entry, parent, parentOnScreen, at, name, counted ? i : 0);
            } catch (const json::exception& e) {
                fail(at, e.what());  // a value of the wrong type
            }
        }
    }

    void buildOne(const json& e, SceneObject& parent, bool parentOnScreen, const std::string& where,
                  const std::string& name, int index) {
        onlyFields(e, {"name",       "count",           "active",   "position", "rotation",
                       "scale",      "shape",           "size",     "color",    "alpha",
                       "materials",  "sprite",          "mirrored", "label",    "onScreen",
                       "rect",       "camera",          "collider", "button",   "interactable",
                       "behaviours", "keepAcrossLoads", "children"},
                   where);
        auto obj = std::make_unique<SceneObject>(name);
        SceneObject& o = *obj;
        o.onScreen = parentOnScreen || e.value("onScreen", false);
        if (e.contains("active")) o.setActive(e["active"].get<bool>());
        if (e.contains("position")) o.setPosition(vec3(e["position"], where + ".position"));
        if (e.contains("rotation")) o.setRotation(vec3(e["rotation"], where + ".rotation"));
        if (e.contains("scale")) o.setScale(vec3(e["scale"], where + ".scale"));
        if (e.contains("shape")) o.shape = text(e, "shape", where);
        if (e.contains("size")) o.size = vec3(e["size"], where + ".size");
        if (e.contains("color")) o.color = vec3(e["color"], where + ".color");
        if (e.contains("alpha")) o.alpha = e["alpha"].get<float>();
        if (e.contains("materials")) {
            if (!e["materials"].is_array()) fail(where + ".materials", "expected a list");
            size_t part = 0;
            for (auto& m : e["materials"]) {
                if (!m.is_string()) fail(where + ".materials", "expected texts");
                o.setMaterial(part++, expand(m.get<std::string>(), index));
            }
        }
        if (e.contains("sprite")) o.setSprite(expand(text(e, "sprite", where), index));
        if (e.contains("mirrored")) o.setMirrored(e["mirrored"].get<bool>());
        if (e.contains("label")) {
            const json& l = e["label"];
            onlyFields(l, {"text", "fontSize", "color", "align"}, where + ".label");
            Label label;
            label.text = expand(l.value("text", std::string{}), index);
            label.fontSize = l.value("fontSize", 14);
            if (l.contains("color")) label.color = vec3(l["color"], where + ".label.color");
            label.align = l.value("align", std::string{"center"});
            o.setLabel(label);
        }
        if (e.contains("rect")) o.setRect(rect(e["rect"], where + ".rect"));
        if (e.contains("camera")) {
            const json& c = e["camera"];
            onlyFields(c, {"fov", "near", "far", "background"}, where + ".camera");
            Camera cam;
            cam.fieldOfView = c.value("fov", cam.fieldOfView);
            cam.nearPlane = c.value("near", cam.nearPlane);
            cam.farPlane = c.value("far", cam.farPlane);
            if (c.contains("background"))
                cam.background = vec3(c["background"], where + ".camera.background");
            o.camera = cam;
        }
        if (e.contains("collider")) o.collider = vec3(e["collider"], where + ".collider");
        if (e.contains("interactable")) o.interactable = e["interactable"].get<bool>();
        o.keepAcrossLoads = e.value("keepAcrossLoads", false);
        // Only top-level objects move into the next scene.
        if (o.keepAcrossLoads && parent.parent())
            fail(where, "keepAcrossLoads is only for top-level objects");
        if (e.contains("behaviours")) {
            if (!e["behaviours"].is_array()) fail(where + ".behaviours", "expected a list");
            for (auto& b : e["behaviours"]) {
                if (!b.is_string()) fail(where + ".behaviours", "expected names");
                auto made = registry.make(b.get<std::string>());
                if (!made) fail(where, "unknown behaviour \"" + b.get<std::string>() + "\"");
                out.behaviours.push_back(o.addBehaviour(std::move(made)));
            }
        }
        if (e.contains("button")) bindButton(e["button"], o, where);
        SceneObject* placed = parent.addChild(std::move(obj));
        if (e.contains("children")) {
            if (!e["children"].is_array()) fail(where + ".children", "expected a list");
            for (auto& c : e["children"]) build(c, *placed, placed->onScreen, where);
        }
    }

    // The target is looked up when the button is pressed, as the scene is then.
    void bindButton(const json& b, SceneObject& o, const std::string& where) {
        onlyFields(b, {"target", "behaviour", "call", "arg"}, where + ".button");
        if (!b.contains("call") || !b["call"].is_string())
            fail(where + ".button", "expected { \"call\": ... }");
        std::string target = b.value("target", std::string{});
        std::string behaviour = b.value("behaviour", std::string{});
        std::string method = b["call"].get<std::string>();
        int arg = b.value("arg", 0);
        SceneObject* self = &o;
        o.onClick = [self, target, behaviour, method, arg] {
            SceneObject* at = self;
            if (!target.empty()) {
                Scene* scene = self->scene();
                at = scene ? scene->find(target) : nullptr;
            }
            if (!at) return;
            for (auto& bh : at->behaviours()) {
                if (!behaviour.empty() && bh->typeName() != behaviour) continue;
                if (bh->call(method, arg)) return;
            }
        };
    }
};

}  // namespace

BuiltScene buildScene(const std::string& source, const std::string& text,
                      const BehaviourRegistry& registry, const std::vector<std::string>& kept) {
    json doc;
    try {
        doc = json::parse(text);
    } catch (const json::parse_error& e) {
        throw std::runtime_error("scene file " + source + ": not valid JSON: " + e.what());
    }
    Builder b{source, registry, {}};
    b.out.root = std::make_unique<SceneObject>("");
    if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array())
        b.fail("top", "expected { \"objects\": [...] }");
    b.onlyFields(doc, {"name", "objects"}, "top");
    try {
        for (auto& entry : doc["objects"]) {
            if (entry.is_object() && entry.contains("name") && entry["name"].is_string() &&
                std::find(kept.begin(), kept.end(), entry["name"].get<std::string>()) != kept.end())
                continue;
            b.build(entry, *b.out.root, false, "");
        }
    } catch (const json::exception& e) {
        throw std::runtime_error("scene file " + source + ": " + e.what());
    }
    return std::move(b.out);
}

}  // namespace hk
