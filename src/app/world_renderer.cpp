/*
 * Turns the shown 3D objects of a scene into WorldItem descriptions and draws those with one
 * shader program. Collecting walks the scene and keeps an item for each drawable object; drawing
 * sets the camera matrix and OpenGL state once, draws opaque items as they come and holds
 * see-through ones back for a sorted second pass. Each item picks its meshes and pictures by
 * shape, and a label is laid over its faces last. The label step changes the blend and depth state
 * of the running pass, so it must restore what the next item expects.
 */
#include "app/world_renderer.hpp"

#include <algorithm>
#include <cmath>

#include "app/scene_walk.hpp"

namespace hk::app {

namespace {

// The normal goes through the inverse transpose, so it stays perpendicular to the surface when the
// model matrix stretches the unit shape unevenly. uMirror holds an offset and a factor for u: (0,
// 1) leaves it alone, (1, -1) turns 0.25 into 0.75.
const char* kVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec3 aColor;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform vec2 uMirror;
out vec3 vNormal;
out vec2 vUv;
out vec3 vColor;
void main() {
    gl_Position = uViewProj * uModel * vec4(aPos, 1.0);
    vNormal = transpose(inverse(mat3(uModel))) * aNormal;
    vUv = vec2(uMirror.x + uMirror.y * aUv.x, aUv.y);
    vColor = aColor;
}
)";

// Nearly clear pixels are discarded so that they write no depth and hide nothing behind them. The
// light factor stays between 0.5 and 1.
const char* kFragment = R"(#version 330 core
in vec3 vNormal;
in vec2 vUv;
in vec3 vColor;
uniform vec4 uTint;
uniform int uTextured;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    vec4 base = vec4(vColor, 1.0) * uTint;
    if (uTextured == 1) base *= texture(uTexture, vUv);
    if (base.a < 0.02) discard;
    // Light from above and a little in front; both sides of thin shapes are lit alike.
    vec3 toLight = normalize(vec3(-0.3, 1.0, -0.5));
    float light = 0.5 + 0.5 * abs(dot(normalize(vNormal), toLight));
    fragColor = vec4(base.rgb * light, base.a);
}
)";

const Vec3 kHighlight{1.0f, 0.93f, 0.6f};

// A shape not named here gives no item, so drawItem can take whatever its other branches leave
// over as a box or a line.
bool isDrawn(const std::string& shape) {
    return shape == "piece" || shape == "box" || shape == "quad" || shape == "cylinder" ||
           shape == "sphere" || shape == "line";
}

}  // namespace

// Returns false before touching `item`. On success it sets every field, because the caller may
// pass an item that described another object in the last frame.
bool describeWorldItem(const SceneObject& obj, const Mat4& world, const SceneObject* highlighted,
                       WorldItem& item) {
    if (!isDrawn(obj.shape) || obj.alpha <= 0) return false;
    item.object = &obj;
    item.model = shapeMatrix(obj, world);
    item.shape = obj.shape;
    item.color = obj.color;
    item.alpha = obj.alpha;
    item.sprite = obj.sprite();
    item.materials = obj.materials();
    item.mirrored = obj.mirrored();
    if (obj.label()) {
        item.label = obj.label()->text;
        item.labelColor = obj.label()->color;
    } else {
        // A reused item may still carry the label of its former object, and drawItem draws any
        // label that is not empty.
        item.label.clear();
        item.labelColor = {1, 1, 1};
    }
    item.highlighted = &obj == highlighted;
    return true;
}

void collectWorldItems(Scene& scene, const SceneObject* highlighted,
                       std::vector<WorldItem>& items) {
    // The items of the last frame are overwritten in place: their texts keep their storage.
    size_t n = 0;
    forEachShownWorldObject(scene, [&](SceneObject& obj, const Mat4& world) {
        // The same test as in describeWorldItem, made before a slot is taken: an object that draws
        // nothing must not use one up, and the result of the call below can then be ignored.
        if (!isDrawn(obj.shape) || obj.alpha <= 0) return;
        if (n == items.size()) items.emplace_back();
        describeWorldItem(obj, world, highlighted, items[n++]);
    });
    // Drops what a longer last frame left over: with 10 items then and 7 now, the last 3 go.
    items.resize(n);
}

std::vector<WorldItem> collectWorldItems(Scene& scene, const SceneObject* highlighted) {
    std::vector<WorldItem> items;
    collectWorldItems(scene, highlighted, items);
    return items;
}

WorldRenderer::WorldRenderer(TextureCache& textures, GlyphAtlas& glyphs)
    : textures_(textures), glyphs_(glyphs), program_(kVertex, kFragment) {}

WorldRenderer::~WorldRenderer() = default;

// The label is fitted into the face with a margin, keeping the text's proportions.
void WorldRenderer::drawLabel(const WorldItem& item) {
    constexpr int kLabelPixels = 64;
    const Texture& tex =
        textures_.made(item.label, [&] { return glyphs_.rasterize(item.label, kLabelPixels); });
    // The length of a matrix column is the size of the unit shape along that axis in the world.
    auto length = [&](int col) {
        const float* c = &item.model.m[size_t(col) * 4];
        return std::sqrt(c[0] * c[0] + c[1] * c[1] + c[2] * c[2]);
    };
    float faceAspect = length(0) / std::max(length(1), 1e-6f);
    float textAspect = float(tex.width) / float(std::max(tex.height, 1));
    // The width is tried first. A square text on a face 1.5 times as wide as high would get h =
    // 0.9 * 1.5 / 1 = 1.35, over the limit, so h becomes 0.75 and w = 0.75 * 1 / 1.5 = 0.5.
    float w = 0.9f, h = 0.9f * faceAspect / textAspect;
    if (h > 0.75f) {
        h = 0.75f;
        w = 0.75f * textAspect / faceAspect;
    }
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    // The label lies in the plane of the face, as its matrix scales only x and y. The offset pulls
    // it towards the viewer in depth; without it the two would flicker through each other.
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-1, -4);
    program_.set("uModel", item.model * Mat4::scaling({w, h, 1}));
    drawPart(meshes_.pieceFace, item.labelColor, item.alpha, &tex, false);
    drawPart(meshes_.pieceBack, item.labelColor, item.alpha, &tex, false);
    glDisable(GL_POLYGON_OFFSET_FILL);
    // Back to the state of the running pass: opaque items write depth and do not blend,
    // see-through ones the reverse.
    glDepthMask(item.transparent() ? GL_FALSE : GL_TRUE);
    if (!item.transparent()) glDisable(GL_BLEND);
}

void WorldRenderer::draw(const std::vector<const WorldItem*>& items, const CameraView& view) {
    program_.use();
    program_.set("uViewProj", view.projection * view.view);
    program_.set("uTexture", 0);
    // Unit 0 is the one uTexture was just pointed at; drawPart binds its pictures there.
    glActiveTexture(GL_TEXTURE0);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);

    std::vector<std::pair<float, const WorldItem*>> seeThrough;
    for (const WorldItem* item : items) {
        if (item->transparent()) {
            // The translation column is the item's origin in the world. The key is its negated
            // view-space z and the sort ascends, so z = 9 (key -9) is drawn before z = 4 (key -4).
            Vec3 at{item->model.m[12], item->model.m[13], item->model.m[14]};
            seeThrough.push_back({-view.view.transformPoint(at).z, item});
            continue;
        }
        drawItem(*item);
    }
    if (seeThrough.empty()) return;
    // Stable, so that items as far away keep their order among any of the others: a part of
    // the still picture redrawn from some of its items matches a whole redraw.
    std::stable_sort(seeThrough.begin(), seeThrough.end(),
                     [](auto& a, auto& b) { return a.first < b.first; });
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // See-through items are still tested against the opaque ones, but write no depth, so one does
    // not cut out another drawn after it.
    glDepthMask(GL_FALSE);
    for (auto& [depth, item] : seeThrough) drawItem(*item);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

void WorldRenderer::drawItem(const WorldItem& item) {
    program_.set("uModel", item.model);
    Vec3 tint = item.color;
    if (item.highlighted)
        tint = {tint.x * kHighlight.x, tint.y * kHighlight.y, tint.z * kHighlight.z};
    // The arms differ in type, so this makes a temporary string, which the reference keeps alive
    // to the end of the method.
    const std::string& firstMaterial = item.materials.empty() ? "" : item.materials[0];
    const Texture* picture = textures_.get(item.sprite.empty() ? firstMaterial : item.sprite);

    if (item.shape == "piece") {
        const Texture* back = textures_.get(item.materials.size() > 5 ? item.materials[5] : "");
        drawPart(meshes_.pieceBody, tint, item.alpha, nullptr, false);
        drawPart(meshes_.pieceFace, tint, item.alpha, textures_.get(item.sprite), item.mirrored);
        // Without its back material a piece still shows the green back of a tile.
        Vec3 backTint = back ? tint : Vec3{0.10f * tint.x, 0.48f * tint.y, 0.30f * tint.z};
        drawPart(meshes_.pieceBack, backTint, item.alpha, back, false);
    } else if (item.shape == "quad") {
        drawPart(meshes_.quad, tint, item.alpha, picture, item.mirrored);
    } else if (item.shape == "cylinder") {
        drawPart(meshes_.cylinder, tint, item.alpha, picture, item.mirrored);
    } else if (item.shape == "sphere") {
        drawPart(meshes_.sphere, tint, item.alpha, picture, item.mirrored);
    } else if (picture && picture->width * 2 == picture->height * 3) {
        // Compared crosswise to avoid rounding: 300 x 200 gives 600 on both sides and counts as 3
        // to 2.
        drawPart(meshes_.dieBox, tint, item.alpha, picture, item.mirrored);
    } else {
        drawPart(meshes_.box, tint, item.alpha, picture, item.mirrored);
    }
    if (!item.label.empty()) drawLabel(item);
}

void WorldRenderer::drawPart(const Mesh& mesh, const Vec3& tint, float alpha, const Texture* tex,
                             bool mirrored) {
    // The program keeps its uniforms from one part to the next, so all three are set for each
    // part.
    program_.set("uTint", tint.x, tint.y, tint.z, alpha);
    program_.set("uTextured", tex ? 1 : 0);
    program_.set("uMirror", mirrored ? 1.0f : 0.0f, mirrored ? -1.0f : 1.0f);
    // The shader samples its unit whether or not the part is textured: with no picture bound an
    // untextured part costs the software renderer no filtering of the last picture's levels (the
    // start menu's floor and walls rasterise in about half the time).
    glBindTexture(GL_TEXTURE_2D, tex ? tex->id : 0);
    mesh.draw();
}

}  // namespace hk::app
