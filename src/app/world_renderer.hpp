#pragma once

#include <string>
#include <vector>

#include "app/gl_program.hpp"
#include "app/glyph_atlas.hpp"
#include "app/math3d.hpp"
#include "app/meshes.hpp"
#include "app/textures.hpp"
#include "platform/scene.hpp"

namespace hk::app {

// What one shown 3D object looks like in a frame; two equal items draw the same pixels.
struct WorldItem {
    const SceneObject* object = nullptr;
    Mat4 model;  // places the unit shape
    std::string shape;
    Vec3 color{1, 1, 1};
    float alpha = 1;
    std::string sprite;
    std::vector<std::string> materials;
    bool mirrored = false;
    std::string label;  // text shown on both large faces
    Vec3 labelColor{1, 1, 1};
    bool highlighted = false;  // chosen with the keyboard
    friend bool operator==(const WorldItem&, const WorldItem&) = default;
    bool transparent() const { return alpha < 0.999f; }
};

// The item of a shown 3D object with its local-to-world matrix; false when it draws nothing.
bool describeWorldItem(const SceneObject& obj, const Mat4& world, const SceneObject* highlighted,
                       WorldItem& item);
// Every drawable shown 3D object of the scene.
std::vector<WorldItem> collectWorldItems(Scene& scene, const SceneObject* highlighted);
// The same into `items`, reusing what it holds.
void collectWorldItems(Scene& scene, const SceneObject* highlighted, std::vector<WorldItem>& items);

// Draws 3D items with a perspective camera: tile pieces with their face picture on +z and
// their back material on -z, boxes, quads, cylinders, spheres and lines (thin boxes along x).
// A picture on a quad or box reads correctly from the +z side, as a tile's face does; a box's
// picture of 3 x 2 squares is a die's six sides. A label is written on the +z and the -z face,
// each reading correctly from its own side.
class WorldRenderer {
  public:
    WorldRenderer(TextureCache& textures, GlyphAtlas& glyphs);
    ~WorldRenderer();
    WorldRenderer(const WorldRenderer&) = delete;
    WorldRenderer& operator=(const WorldRenderer&) = delete;
    // Opaque items first, then see-through ones, the farthest first.
    void draw(const std::vector<const WorldItem*>& items, const CameraView& view);

  private:
    void drawItem(const WorldItem& item);
    void drawPart(const Mesh& mesh, const Vec3& tint, float alpha, const Texture* tex,
                  bool mirrored);
    void drawLabel(const WorldItem& item);

    TextureCache& textures_;
    GlyphAtlas& glyphs_;
    ShapeMeshes meshes_;
    GlProgram program_;
};

}  // namespace hk::app
