/*
 * Turns the JSON text of a scene into live objects in two passes. Reader checks the text and fills
 * a SceneDefinition; Builder copies that into a tree of SceneObjects with behaviours and click
 * actions, then checks the buttons once the tree is complete. Faults leave as std::runtime_error
 * with the source and the place of the entry. Names in kept belong to objects carried over from
 * the last scene, and their entries are skipped. KeptDefinitions stores read definitions behind a
 * mutex, so that a repeated load can go straight to the second pass.
 */
#include "platform/scene_definition.hpp"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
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

// Reads a definition into its checked form. The registry, when given, is asked for every
// behaviour named, so that an unknown one is reported where the entry stands.
struct Reader {
    const std::string& source;
    const BehaviourRegistry* registry;
    const std::vector<std::string>& kept;
    SceneDefinition out;
    size_t objects = 0;

    [[noreturn]] void fail(const std::string& where, const std::string& what) const {
        throw std::runtime_error("scene file " + source + ": " + where + ": " + what);
    }
    // The place of a fault: the entry's path and the field, put together only for the message.
    [[noreturn]] void fail(const std::string& where, std::string_view field,
                           const std::string& what) const {
        fail(where + std::string(field), what);
    }

    // "{i}" and "{i/4+1}" expand by the copy index of a counted entry.
    static std::string expand(std::string text, int index) {
        if (text.find('{') == std::string::npos) return text;
        auto replaceAll = [&](const std::string& key, const std::string& value) {
            for (size_t at = text.find(key); at != std::string::npos;
                 at = text.find(key, at + value.size()))
                text.replace(at, key.size(), value);
        };
        // With index 5, "{i/4+1}" becomes 5 / 4 + 1 = 2 by whole-number division and "{i}" becomes
        // 5, so "t{i}_{i/4+1}" reads "t5_2". Indexes 0 to 3 share group 1.
        replaceAll("{i/4+1}", std::to_string(index / 4 + 1));
        replaceAll("{i}", std::to_string(index));
        return text;
    }

    float number(const json& v, const std::string& where, std::string_view field) const {
        if (!v.is_number()) fail(where, field, "expected a number");
        const double d = v.get<double>();
        // Written as a negated range so that a NaN, for which both comparisons are false, fails
        // too. Whole numbers up to 1e7 lie below 2^24 = 16777216, so the float returned holds them
        // exactly.
        if (!(d >= -kMaxCoordinate && d <= kMaxCoordinate))
            fail(where, field,
                 "number out of range (at most " + std::to_string(int(kMaxCoordinate)) +
                     " either way)");
        return float(d);
    }

    // A number written with a fraction part, such as 3.0, is refused, since the parser stores it
    // as floating point. 4294967297 against a hi of 1000 is refused as well, where narrowing to
    // int first would have left 1.
    int integer(const json& v, int lo, int hi, const std::string& where,
                std::string_view field) const {
        if (!v.is_number_integer()) fail(where, field, "expected a whole number");
        // Compared as the 64-bit values they are, before any narrowing.
        if (v.is_number_unsigned() ? v.get<uint64_t>() > uint64_t(hi)
                                   : v.get<int64_t>() < lo || v.get<int64_t>() > hi)
            fail(
                where, field,
                "expected a whole number from " + std::to_string(lo) + " to " + std::to_string(hi));
        return int(v.get<int64_t>());
    }

    Vec3 vec3(const json& v, const std::string& where, std::string_view field) const {
        if (!v.is_array() || v.size() != 3) fail(where, field, "expected [x, y, z]");
        return {number(v[0], where, field), number(v[1], where, field), number(v[2], where, field)};
    }

    Rect rect(const json& v, const std::string& where, std::string_view field) const {
        if (!v.is_array() || v.size() != 4) fail(where, field, "expected [x, y, w, h]");
        return {number(v[0], where, field), number(v[1], where, field), number(v[2], where, field),
                number(v[3], where, field)};
    }

    // An object's fields by their place in `known`, each read once. A misspelt field would
    // otherwise be dropped without a word.
    template <size_t N>
    std::array<const json*, N> fields(const json& object,
                                      const std::array<std::string_view, N>& known,
                                      const std::string& where, std::string_view field) const {
        if (!object.is_object()) fail(where, field, "expected an object");
        // Starts as all null, which is how callers tell an absent field. The pointers lead into
        // the parsed document and must not outlive it.
        std::array<const json*, N> found{};
        for (const auto& [key, value] : object.get_ref<const json::object_t&>()) {
            size_t i = 0;
            while (i < N && known[i] != key) ++i;
            if (i == N) fail(where, field, "unknown field \"" + key + "\"");
            found[i] = &value;
        }
        return found;
    }

    std::string text(const json& v, const std::string& where, std::string_view field) const {
        if (!v.is_string()) fail(where, field, "expected a text");
        const auto& t = v.get_ref<const std::string&>();
        if (t.size() > kMaxTextBytes)
            fail(where, field, "text longer than " + std::to_string(kMaxTextBytes) + " bytes");
        return t;
    }
    // The key must be there: the const operator[] does not add a missing one, and reading it is
    // undefined. read checks for the name before calling this.
    std::string text(const json& entry, const char* key, const std::string& where) const {
        return text(entry[key], where, "." + std::string(key));
    }
    bool flag(const json& v, const std::string& where, std::string_view field) const {
        if (!v.is_boolean()) fail(where, field, "expected true or false");
        return v.get<bool>();
    }

    // Appends count copies of the entry to into, each read afresh by readOne because its texts
    // depend on the copy index. A count of 0 gives none, and no count gives one copy whose name is
    // left as written, braces included. Top-level entries have depth 1, so level 32 is the last
    // allowed.
    void read(const json& entry, std::vector<DefinedObject>& into, bool parentOnScreen,
              bool topLevel, const std::string& where, int depth) {
        if (depth > kMaxDepth)
            fail(where, "children nested deeper than " + std::to_string(kMaxDepth) + " levels");
        if (!entry.is_object()) fail(where, "expected an object entry");
        if (!entry.contains("name") || !entry["name"].is_string()) fail(where, "missing name");
        int count = 1;
        bool counted = entry.contains("count");
        const std::string named = text(entry, "name", where);
        if (counted) count = integer(entry["count"], 0, kMaxCount, where, "/" + named + ".count");
        // Added before the copies are read, so an oversized count is refused before any of its
        // objects is made. Children are counted once per copy of their parent: 4 parents with 36
        // children each add 4 + 4 * 36 = 148.
        objects += size_t(count);
        if (objects > kMaxObjects)
            fail(where + "/" + named,
                 "more than " + std::to_string(kMaxObjects) + " objects in the scene");
        for (int i = 0; i < count; ++i) {
            std::string name = named;
            if (counted) name = expand(name, i);
            std::string at = where + "/" + name;
            // Faults raised by fail are std::runtime_error, not json::exception, so one from a
            // nested child passes through these handlers with its own, deeper path.
            try {
                into.push_back(
                    readOne(entry, parentOnScreen, topLevel, at, name, counted ? i : 0, depth));
            } catch (const json::exception& e) {
                fail(at, e.what());  // a value of the wrong type
            }
            // The name as written, before expansion: buildScene compares it with kept, as readAll
            // does with the entry's name.
            into.back().entryName = named;
        }
    }

    enum Field : size_t {
        kName,
        kCount,
        kActive,
        kPosition,
        kRotation,
        kScale,
        kShape,
        kSize,
        kColor,
        kAlpha,
        kMaterials,
        kSprite,
        kMirrored,
        kLabel,
        kOnScreen,
        kRect,
        kCamera,
        kCollider,
        kButton,
        kInteractable,
        kBehaviours,
        kKeepAcrossLoads,
        kChildren,
        kFields
    };
    // Must keep the order of Field, since fields answers with the position in this list and
    // readOne looks that up by the enum. name and count are listed though read has dealt with
    // them, or fields would refuse them as unknown.
    static constexpr std::array<std::string_view, kFields> kFieldNames = {
        "name",       "count",           "active",   "position", "rotation",
        "scale",      "shape",           "size",     "color",    "alpha",
        "materials",  "sprite",          "mirrored", "label",    "onScreen",
        "rect",       "camera",          "collider", "button",   "interactable",
        "behaviours", "keepAcrossLoads", "children"};

    // Fills one object from the fields present. index is the entry's own copy index and not its
    // parent's: a child without count sees "{i}" in a sprite, material or label as 0, whichever
    // copy of the parent it is under. Children go to d.children, not under d.parts, so that
    // Builder can place each one itself.
    DefinedObject readOne(const json& e, bool parentOnScreen, bool topLevel,
                          const std::string& where, const std::string& name, int index, int depth) {
        const std::array<const json*, kFields> f = fields(e, kFieldNames, where, "");
        DefinedObject d;
        d.where = where;
        d.parts = std::make_unique<SceneObject>(name);
        SceneObject& o = *d.parts;
        // On-screen runs down the tree: once a parent has it, a child cannot switch it off with
        // false.
        o.onScreen = parentOnScreen || (f[kOnScreen] && flag(*f[kOnScreen], where, ".onScreen"));
        if (f[kActive]) o.setActive(flag(*f[kActive], where, ".active"));
        if (f[kPosition]) o.setPosition(vec3(*f[kPosition], where, ".position"));
        if (f[kRotation]) o.setRotation(vec3(*f[kRotation], where, ".rotation"));
        if (f[kScale]) o.setScale(vec3(*f[kScale], where, ".scale"));
        if (f[kShape]) o.shape = text(*f[kShape], where, ".shape");
        if (f[kSize]) o.size = vec3(*f[kSize], where, ".size");
        if (f[kColor]) o.color = vec3(*f[kColor], where, ".color");
        if (f[kAlpha]) o.alpha = number(*f[kAlpha], where, ".alpha");
        if (f[kMaterials]) {
            const json& materials = *f[kMaterials];
            if (!materials.is_array()) fail(where, ".materials", "expected a list");
            size_t part = 0;
            if (materials.size() > size_t(kMaxCount)) fail(where, ".materials", "too many");
            for (auto& m : materials)
                o.setMaterial(part++, expand(text(m, where, ".materials"), index));
        }
        if (f[kSprite]) o.setSprite(expand(text(*f[kSprite], where, ".sprite"), index));
        if (f[kMirrored]) o.setMirrored(flag(*f[kMirrored], where, ".mirrored"));
        if (f[kLabel]) {
            enum { kText, kFontSize, kLabelColor, kAlign, kLabelFields };
            const auto l = fields(
                *f[kLabel],
                std::array<std::string_view, kLabelFields>{"text", "fontSize", "color", "align"},
                where, ".label");
            Label label;
            if (l[kText]) label.text = expand(text(*l[kText], where, ".label.text"), index);
            label.fontSize =
                l[kFontSize] ? integer(*l[kFontSize], 1, 1000, where, ".label.fontSize") : 14;
            if (l[kLabelColor]) label.color = vec3(*l[kLabelColor], where, ".label.color");
            label.align = l[kAlign] ? text(*l[kAlign], where, ".label.align") : "center";
            o.setLabel(label);
        }
        if (f[kRect]) o.setRect(rect(*f[kRect], where, ".rect"));
        if (f[kCamera]) {
            enum { kFov, kNear, kFar, kBackground, kCameraFields };
            const auto c = fields(
                *f[kCamera],
                std::array<std::string_view, kCameraFields>{"fov", "near", "far", "background"},
                where, ".camera");
            Camera cam;
            if (c[kFov]) cam.fieldOfView = number(*c[kFov], where, ".camera.fov");
            if (c[kNear]) cam.nearPlane = number(*c[kNear], where, ".camera.near");
            if (c[kFar]) cam.farPlane = number(*c[kFar], where, ".camera.far");
            if (c[kBackground]) cam.background = vec3(*c[kBackground], where, ".camera.background");
            o.camera = cam;
        }
        if (f[kCollider]) o.collider = vec3(*f[kCollider], where, ".collider");
        if (f[kInteractable]) o.interactable = flag(*f[kInteractable], where, ".interactable");
        o.keepAcrossLoads =
            f[kKeepAcrossLoads] && flag(*f[kKeepAcrossLoads], where, ".keepAcrossLoads");
        // Only top-level objects move into the next scene.
        if (o.keepAcrossLoads && !topLevel)
            fail(where, "keepAcrossLoads is only for top-level objects");
        if (f[kBehaviours]) {
            if (!f[kBehaviours]->is_array()) fail(where, ".behaviours", "expected a list");
            for (auto& b : *f[kBehaviours]) {
                std::string named = text(b, where, ".behaviours");
                if (registry && !registry->has(named))
                    fail(where, "unknown behaviour \"" + named + "\"");
                d.behaviours.push_back(std::move(named));
            }
        }
        // Only the form is checked here. The target may stand further down in the text, so
        // checkButtons looks for it once all objects exist.
        if (f[kButton]) d.button = readButton(*f[kButton], where);
        if (f[kChildren]) {
            if (!f[kChildren]->is_array()) fail(where, ".children", "expected a list");
            for (auto& c : *f[kChildren]) read(c, d.children, o.onScreen, false, where, depth + 1);
        }
        return d;
    }

    // Only call is required. An empty target later means the button's own object, and an empty
    // behaviour means whichever behaviour of the target accepts the call.
    DefinedButton readButton(const json& b, const std::string& where) const {
        enum { kTarget, kBehaviour, kCall, kArg, kButtonFields };
        const auto got = fields(
            b, std::array<std::string_view, kButtonFields>{"target", "behaviour", "call", "arg"},
            where, ".button");
        if (!got[kCall] || !got[kCall]->is_string())
            fail(where, ".button", "expected { \"call\": ... }");
        DefinedButton button;
        if (got[kTarget]) button.target = text(*got[kTarget], where, ".button.target");
        if (got[kBehaviour]) button.behaviour = text(*got[kBehaviour], where, ".button.behaviour");
        button.method = text(*got[kCall], where, ".button.call");
        if (got[kArg]) button.arg = integer(*got[kArg], INT_MIN, INT_MAX, where, ".button.arg");
        return button;
    }

    void readAll(const std::string& text) {
        json doc;
        try {
            // Parser exceptions are turned into std::runtime_error, the type
            // KeptDefinitions::build catches to try again.
            doc = json::parse(text);
        } catch (const json::exception& e) {
            // Syntax errors and numbers beyond any range (1e400) alike.
            throw std::runtime_error("scene file " + source + ": not valid JSON: " + e.what());
        }
        if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array())
            fail("top", "expected { \"objects\": [...] }");
        fields(doc, std::array<std::string_view, 2>{"name", "objects"}, "top", "");
        try {
            for (auto& entry : doc["objects"]) {
                // An entry whose object is already alive is passed over before any check, so even
                // a fault inside it goes unreported. One without a proper name falls through to
                // read, which reports it.
                if (entry.is_object() && entry.contains("name") && entry["name"].is_string() &&
                    std::find(kept.begin(), kept.end(), entry["name"].get<std::string>()) !=
                        kept.end())
                    continue;
                read(entry, out.objects, false, true, "", 1);
            }
        } catch (const json::exception& e) {
            throw std::runtime_error("scene file " + source + ": " + e.what());
        }
    }
};

// Makes the objects of a read definition, their behaviours and their buttons.
struct Builder {
    const std::string& source;
    const BehaviourRegistry& registry;
    const std::vector<std::string>& kept;
    BuiltScene out;
    std::vector<ButtonCall> buttons;

    [[noreturn]] void fail(const std::string& where, const std::string& what) const {
        throw std::runtime_error("scene file " + source + ": " + where + ": " + what);
    }

    // Makes the object, its behaviours and then its children, depth first. out.behaviours follows
    // that order, which SceneManager::startAll keeps: an object with X and Y whose child has Z
    // starts X, Y, Z. The pointers there own nothing; the behaviours belong to objects under
    // out.root.
    void build(const DefinedObject& d, SceneObject& parent) {
        std::unique_ptr<SceneObject> obj = d.parts->copyAsDefined();
        SceneObject& o = *obj;
        for (const std::string& named : d.behaviours) {
            // Checked again because the definition may have been read with no registry, or kept
            // from a load that used another one.
            auto made = registry.make(named);
            if (!made) fail(d.where, "unknown behaviour \"" + named + "\"");
            out.behaviours.push_back(o.addBehaviour(std::move(made)));
        }
        if (d.button) bindButton(*d.button, o, d.where);
        SceneObject* placed = parent.addChild(std::move(obj));
        for (const DefinedObject& c : d.children) build(c, *placed);
    }

    // The target is looked up when the button is pressed, as the scene is then.
    void bindButton(const DefinedButton& b, SceneObject& o, const std::string& where) {
        SceneObject* self = &o;
        buttons.push_back({self, b.target, b.behaviour, b.method, where + ".button"});
        // The strings are copied into the action because the definition may be dropped while the
        // scene lives on. self is the object that holds the action, so it lives as long as the
        // action stays in it.
        o.onClick = [self, target = b.target, behaviour = b.behaviour, method = b.method,
                     arg = b.arg] {
            SceneObject* at = self;
            if (!target.empty()) {
                Scene* scene = self->scene();
                at = scene ? scene->find(target) : nullptr;
            }
            if (!at) return;
            for (auto& bh : at->behaviours()) {
                if (!behaviour.empty() && bh->typeName() != behaviour) continue;
                // The first behaviour that accepts the call ends the search; those that return
                // false are passed over.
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
                // The same two-step lookup as Scene::find, done by hand since this tree does not
                // belong to a Scene yet.
                at = out.root->find(b.target);
                if (!at && b.target.find('/') == std::string::npos)
                    at = out.root->findDeep(b.target);
                // For "Canvas/Pan1" this is "Canvas"; a bare name has no slash, so find gives npos
                // and the whole name is taken. Only top-level objects are kept, so the first
                // segment decides.
                const std::string top = b.target.substr(0, b.target.find('/'));
                if (!at && std::find(kept.begin(), kept.end(), top) != kept.end()) continue;
                if (!at) fail(b.where, "target \"" + b.target + "\" is not in the scene");
            }
            // Two answers are kept apart for the message: named tells whether the wanted behaviour
            // is there at all, found whether one that counts has the method.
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

// The registry may be null, which leaves behaviour names unchecked. source and kept are held by
// reference, and only until this returns. The result is const and shared, so several builds can
// use the same one.
std::shared_ptr<const SceneDefinition> readSceneDefinition(const std::string& source,
                                                           const std::string& json,
                                                           const BehaviourRegistry* registry,
                                                           const std::vector<std::string>& kept) {
    Reader r{source, registry, kept, {}, 0};
    r.readAll(json);
    return std::make_shared<const SceneDefinition>(std::move(r.out));
}

BuiltScene buildScene(const std::string& source, const SceneDefinition& definition,
                      const BehaviourRegistry& registry, const std::vector<std::string>& kept) {
    Builder b{source, registry, kept, {}, {}};
    b.out.root = std::make_unique<SceneObject>("");
    for (const DefinedObject& d : definition.objects) {
        // A definition read without kept still holds the entries of carried-over objects; dropping
        // them here avoids a second object of the same name.
        if (std::find(kept.begin(), kept.end(), d.entryName) != kept.end()) continue;
        b.build(d, *b.out.root);
    }
    b.checkButtons();
    // out is a member, which a plain return would copy, and the unique_ptr in it cannot be copied.
    return std::move(b.out);
}

BuiltScene buildScene(const std::string& source, const std::string& json,
                      const BehaviourRegistry& registry, const std::vector<std::string>& kept) {
    return buildScene(source, *readSceneDefinition(source, json, &registry, kept), registry, kept);
}

std::shared_ptr<const SceneDefinition> KeptDefinitions::find(const std::string& source,
                                                             const std::string& text) {
    const std::lock_guard lock(mutex_);
    // Text and source must both match, so a scene file changed on disk is read anew. The pointer
    // handed out keeps the definition alive even if keep drops its entry right after.
    for (const Entry& e : entries_)
        if (e.source == source && e.text == text) return e.definition;
    return nullptr;
}

void KeptDefinitions::keep(const std::string& source, const std::string& text,
                           std::shared_ptr<const SceneDefinition> definition) {
    const std::lock_guard lock(mutex_);
    // One entry per source: an older text of the same scene goes first, which may already make the
    // room. Otherwise the entry added longest ago goes, however often find has used it.
    std::erase_if(entries_, [&](const Entry& e) { return e.source == source; });
    if (entries_.size() >= kKept) entries_.erase(entries_.begin());
    entries_.push_back({source, text, std::move(definition)});
}

BuiltScene KeptDefinitions::build(const std::string& source, const std::string& json,
                                  const BehaviourRegistry& registry,
                                  const std::vector<std::string>& kept) {
    // Reading happens outside the lock, so two threads may read the same text at once; the second
    // keep just replaces the first one's entry.
    std::shared_ptr<const SceneDefinition> definition = find(source, json);
    if (!definition) {
        try {
            // Read with no kept names, so the stored definition has every entry and serves later
            // loads with other survivors; buildScene then leaves out what this load does not need.
            definition = readSceneDefinition(source, json, &registry, {});
            keep(source, json, definition);
        } catch (const std::runtime_error&) {
            // The fault may lie in an entry an object kept from the last scene stands in for:
            // read as the scene is loaded now, for its own fault or none.
            definition = readSceneDefinition(source, json, &registry, kept);
        }
    }
    return buildScene(source, *definition, registry, kept);
}

KeptDefinitions& KeptDefinitions::process() {
    // Made on first use, and the language guards that against threads arriving together. Every
    // caller shares this one store.
    static KeptDefinitions definitions;
    return definitions;
}

}  // namespace hk
