#include "platform/scene_definition.hpp"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string_view>

#include "platform/behaviour.hpp"
#include "platform/scene.hpp"

namespace hk {

namespace {

using nlohmann::json;

// Far above any real scene (a few levels deep, 144 copies of one entry, texts of a few hundred
// bytes), far below what would exhaust the stack or the memory.
constexpr int kMaxDepth = 32;
constexpr int kMaxCount = 1000;
constexpr size_t kMaxObjects = 20000;
constexpr size_t kMaxTextBytes = 4096;
// Coordinates, sizes and angles of any real scene are a few thousand at most.
constexpr double kMaxCoordinate = 1e7;

// A button as the definition names it, checked once the whole scene is built.
struct ButtonCall {
    SceneObject* self;
    std::string target, behaviour, method, where;
};

struct Builder {
    const std::string& source;
    const BehaviourRegistry& registry;
    const std::vector<std::string>& kept;
    BuiltScene out;
    size_t objects = 0;
    std::vector<ButtonCall> buttons;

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

    float number(const json& v, const std::string& where) const {
        if (!v.is_number()) fail(where, "expected a number");
        const double d = v.get<double>();
        if (!(d >= -kMaxCoordinate && d <= kMaxCoordinate))
            fail(where, "number out of range (at most " + std::to_string(int(kMaxCoordinate)) +
                            " either way)");
        return float(d);
    }

    int integer(const json& v, int lo, int hi, const std::string& where) const {
        if (!v.is_number_integer()) fail(where, "expected a whole number");
        // Compared as the 64-bit values they are, before any narrowing.
        if (v.is_number_unsigned() ? v.get<uint64_t>() > uint64_t(hi)
                                   : v.get<int64_t>() < lo || v.get<int64_t>() > hi)
            fail(where, "expected a whole number from " + std::to_string(lo) + " to " +
                            std::to_string(hi));
        return int(v.get<int64_t>());
    }

    Vec3 vec3(const json& v, const std::string& where) const {
        if (!v.is_array() || v.size() != 3) fail(where, "expected [x, y, z]");
        return {number(v[0], where), number(v[1], where), number(v[2], where)};
    }

    Rect rect(const json& v, const std::string& where) const {
        if (!v.is_array() || v.size() != 4) fail(where, "expected [x, y, w, h]");
        return {number(v[0], where), number(v[1], where), number(v[2], where), number(v[3], where)};
    }

    // A misspelt field would otherwise be dropped without a word.
    void onlyFields(const json& object, std::initializer_list<std::string_view> known,
                    const std::string& where) const {
        if (!object.is_object()) fail(where, "expected an object");
        for (auto& [key, value] : object.items())
            if (std::find(known.begin(), known.end(), key) == known.end())
                fail(where, "unknown field \"" + key + "\"");
    }

    std::string text(const json& v, const std::string& where) const {
        if (!v.is_string()) fail(where, "expected a text");
        const auto& t = v.get_ref<const std::string&>();
        if (t.size() > kMaxTextBytes)
            fail(where, "text longer than " + std::to_string(kMaxTextBytes) + " bytes");
        return t;
    }
    std::string text(const json& entry, const char* key, const std::string& where) const {
        return text(entry[key], where + "." + key);
    }
    bool flag(const json& entry, const char* key, const std::string& where) const {
        const json& v = entry[key];
        if (!v.is_boolean()) fail(where + "." + key, "expected true or false");
        return v.get<bool>();
    }

    void build(const json& entry, SceneObject& parent, bool parentOnScreen,
               const std::string& where, int depth) {
        if (depth > kMaxDepth)
            fail(where, "children nested deeper than " + std::to_string(kMaxDepth) + " levels");
        if (!entry.is_object()) fail(where, "expected an object entry");
        if (!entry.contains("name") || !entry["name"].is_string()) fail(where, "missing name");
        int count = 1;
        bool counted = entry.contains("count");
        const std::string named = text(entry, "name", where);
        if (counted) count = integer(entry["count"], 0, kMaxCount, where + "/" + named + ".count");
        objects += size_t(count);
        if (objects > kMaxObjects)
            fail(where + "/" + named,
                 "more than " + std::to_string(kMaxObjects) + " objects in the scene");
        for (int i = 0; i < count; ++i) {
            std::string name = named;
            if (counted) name = expand(name, i);
            std::string at = where + "/" + name;
            try {
                buildOne(entry, parent, parentOnScreen, at, name, counted ? i : 0, depth);
            } catch (const json::exception& e) {
                fail(at, e.what());  // a value of the wrong type
            }
        }
    }

    void buildOne(const json& e, SceneObject& parent, bool parentOnScreen, const std::string& where,
                  const std::string& name, int index, int depth) {
        onlyFields(e, {"name",       "count",           "active",   "position", "rotation",
                       "scale",      "shape",           "size",     "color",    "alpha",
                       "materials",  "sprite",          "mirrored", "label",    "onScreen",
                       "rect",       "camera",          "collider", "button",   "interactable",
                       "behaviours", "keepAcrossLoads", "children"},
                   where);
        auto obj = std::make_unique<SceneObject>(name);
        SceneObject& o = *obj;
        o.onScreen = parentOnScreen || (e.contains("onScreen") && flag(e, "onScreen", where));
        if (e.contains("active")) o.setActive(flag(e, "active", where));
        if (e.contains("position")) o.setPosition(vec3(e["position"], where + ".position"));
        if (e.contains("rotation")) o.setRotation(vec3(e["rotation"], where + ".rotation"));
        if (e.contains("scale")) o.setScale(vec3(e["scale"], where + ".scale"));
        if (e.contains("shape")) o.shape = text(e, "shape", where);
        if (e.contains("size")) o.size = vec3(e["size"], where + ".size");
        if (e.contains("color")) o.color = vec3(e["color"], where + ".color");
        if (e.contains("alpha")) o.alpha = number(e["alpha"], where + ".alpha");
        if (e.contains("materials")) {
            if (!e["materials"].is_array()) fail(where + ".materials", "expected a list");
            size_t part = 0;
            if (e["materials"].size() > size_t(kMaxCount)) fail(where + ".materials", "too many");
            for (auto& m : e["materials"])
                o.setMaterial(part++, expand(text(m, where + ".materials"), index));
        }
        if (e.contains("sprite")) o.setSprite(expand(text(e, "sprite", where), index));
        if (e.contains("mirrored")) o.setMirrored(flag(e, "mirrored", where));
        if (e.contains("label")) {
            const json& l = e["label"];
            onlyFields(l, {"text", "fontSize", "color", "align"}, where + ".label");
            Label label;
            if (l.contains("text")) label.text = expand(text(l, "text", where + ".label"), index);
            label.fontSize = l.contains("fontSize")
                                 ? integer(l["fontSize"], 1, 1000, where + ".label.fontSize")
                                 : 14;
            if (l.contains("color")) label.color = vec3(l["color"], where + ".label.color");
            label.align = l.contains("align") ? text(l, "align", where + ".label") : "center";
            o.setLabel(label);
        }
        if (e.contains("rect")) o.setRect(rect(e["rect"], where + ".rect"));
        if (e.contains("camera")) {
            const json& c = e["camera"];
            onlyFields(c, {"fov", "near", "far", "background"}, where + ".camera");
            Camera cam;
            if (c.contains("fov")) cam.fieldOfView = number(c["fov"], where + ".camera.fov");
            if (c.contains("near")) cam.nearPlane = number(c["near"], where + ".camera.near");
            if (c.contains("far")) cam.farPlane = number(c["far"], where + ".camera.far");
            if (c.contains("background"))
                cam.background = vec3(c["background"], where + ".camera.background");
            o.camera = cam;
        }
        if (e.contains("collider")) o.collider = vec3(e["collider"], where + ".collider");
        if (e.contains("interactable")) o.interactable = flag(e, "interactable", where);
        o.keepAcrossLoads = e.contains("keepAcrossLoads") && flag(e, "keepAcrossLoads", where);
        // Only top-level objects move into the next scene.
        if (o.keepAcrossLoads && parent.parent())
            fail(where, "keepAcrossLoads is only for top-level objects");
        if (e.contains("behaviours")) {
            if (!e["behaviours"].is_array()) fail(where + ".behaviours", "expected a list");
            for (auto& b : e["behaviours"]) {
                const std::string named = text(b, where + ".behaviours");
                auto made = registry.make(named);
                if (!made) fail(where, "unknown behaviour \"" + named + "\"");
                out.behaviours.push_back(o.addBehaviour(std::move(made)));
            }
        }
        if (e.contains("button")) bindButton(e["button"], o, where);
        SceneObject* placed = parent.addChild(std::move(obj));
        if (e.contains("children")) {
            if (!e["children"].is_array()) fail(where + ".children", "expected a list");
            for (auto& c : e["children"]) build(c, *placed, placed->onScreen, where, depth + 1);
        }
    }

    // The target is looked up when the button is pressed, as the scene is then.
    void bindButton(const json& b, SceneObject& o, const std::string& where) {
        onlyFields(b, {"target", "behaviour", "call", "arg"}, where + ".button");
        if (!b.contains("call") || !b["call"].is_string())
            fail(where + ".button", "expected { \"call\": ... }");
        std::string target = b.contains("target") ? text(b, "target", where + ".button") : "";
        std::string behaviour =
            b.contains("behaviour") ? text(b, "behaviour", where + ".button") : "";
        std::string method = text(b, "call", where + ".button");
        int arg =
            b.contains("arg") ? integer(b["arg"], INT_MIN, INT_MAX, where + ".button.arg") : 0;
        SceneObject* self = &o;
        buttons.push_back({self, target, behaviour, method, where + ".button"});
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

    // A button whose method no behaviour of its target has would do nothing when pressed.
    // A target kept from an earlier scene is not here to ask; it is checked where it is defined.
    void checkButtons() const {
        for (const ButtonCall& b : buttons) {
            const SceneObject* at = b.self;
            if (!b.target.empty()) {
                at = out.root->find(b.target);
                if (!at && b.target.find('/') == std::string::npos)
                    at = out.root->findDeep(b.target);
                const std::string top = b.target.substr(0, b.target.find('/'));
                if (!at && std::find(kept.begin(), kept.end(), top) != kept.end()) continue;
                if (!at) fail(b.where, "target \"" + b.target + "\" is not in the scene");
            }
            bool named = false, found = false;
            for (const auto& bh : at->behaviours())
                if (b.behaviour.empty() || bh->typeName() == b.behaviour) {
                    named = true;
                    found = found || bh->handlesCall(b.method);
                }
            const std::string of = "\"" + (b.target.empty() ? at->name() : b.target) + "\"";
            if (!named && !b.behaviour.empty())
                fail(b.where, of + " carries no behaviour \"" + b.behaviour + "\"");
            if (!found && b.behaviour.empty())
                fail(b.where, "no behaviour of " + of + " has a method \"" + b.method + "\"");
            if (!found)
                fail(b.where, "behaviour \"" + b.behaviour + "\" of " + of + " has no method \"" +
                                  b.method + "\"");
        }
    }
};

}  // namespace

BuiltScene buildScene(const std::string& source, const std::string& text,
                      const BehaviourRegistry& registry, const std::vector<std::string>& kept) {
    json doc;
    try {
        doc = json::parse(text);
    } catch (const json::exception& e) {
        // Syntax errors and numbers beyond any range (1e400) alike.
        throw std::runtime_error("scene file " + source + ": not valid JSON: " + e.what());
    }
    Builder b{source, registry, kept, {}, 0, {}};
    b.out.root = std::make_unique<SceneObject>("");
    if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array())
        b.fail("top", "expected { \"objects\": [...] }");
    b.onlyFields(doc, {"name", "objects"}, "top");
    try {
        for (auto& entry : doc["objects"]) {
            if (entry.is_object() && entry.contains("name") && entry["name"].is_string() &&
                std::find(kept.begin(), kept.end(), entry["name"].get<std::string>()) != kept.end())
                continue;
            b.build(entry, *b.out.root, false, "", 1);
        }
    } catch (const json::exception& e) {
        throw std::runtime_error("scene file " + source + ": " + e.what());
    }
    b.checkButtons();
    return std::move(b.out);
}

}  // namespace hk
