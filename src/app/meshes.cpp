/*
 * Builds the scene's unit shapes as plain triangle lists and hands them to OpenGL. The builder
 * functions fill a vector of Vertex, mostly through addQuad(), and the ShapeMeshes constructor
 * passes the results to Mesh, which uploads them into a buffer of its own. Colours are baked into
 * the vertices: white, except on the edges of a tile. A GL context must be current when the meshes
 * are built, drawn and destroyed.
 */
#include "app/meshes.hpp"

#include <cmath>
#include <cstddef>
#include <numbers>

namespace hk::app {

namespace {

constexpr float kIvory[3] = {0.96f, 0.94f, 0.86f};
constexpr float kGreen[3] = {0.10f, 0.48f, 0.30f};
constexpr float kWhite[3] = {1, 1, 1};
// Where the ivory front layer of a tile meets its green back layer (local z).
constexpr float kLayerSplit = -0.2f;

struct P {
    float x, y, z;
};

// Appends a quad a-b-c-d (corners in order) with one normal, one colour and texture corners
// (0,0) (1,0) (1,1) (0,1) with t = 0 at the picture's top.
void addQuad(std::vector<Vertex>& out, P a, P b, P c, P d, P n, const float* col) {
    auto v = [&](P p, float u, float t) {
        return Vertex{p.x, p.y, p.z, n.x, n.y, n.z, u, t, col[0], col[1], col[2]};
    };
    // The first corner takes the picture's bottom left (0, 1) and the last its top left (0, 0), so
    // callers list a quad from the bottom left along the bottom edge and then up.
    Vertex va = v(a, 0, 1), vb = v(b, 1, 1), vc = v(c, 1, 0), vd = v(d, 0, 0);
    out.insert(out.end(), {va, vb, vc, va, vc, vd});
}

// A side of a box between depths z0 and z1 on the face with normal n.
void addEdgeBand(std::vector<Vertex>& out, float z0, float z1, const float* col) {
    // The sides come in the order +x, -x, +y, -y, which dieTriangles() relies on. The corners
    // expect z0 < z1; swapped depths would reverse the winding of the quads.
    addQuad(out, {0.5f, -0.5f, z0}, {0.5f, -0.5f, z1}, {0.5f, 0.5f, z1}, {0.5f, 0.5f, z0},
            {1, 0, 0}, col);
    addQuad(out, {-0.5f, -0.5f, z1}, {-0.5f, -0.5f, z0}, {-0.5f, 0.5f, z0}, {-0.5f, 0.5f, z1},
            {-1, 0, 0}, col);
    addQuad(out, {-0.5f, 0.5f, z0}, {0.5f, 0.5f, z0}, {0.5f, 0.5f, z1}, {-0.5f, 0.5f, z1},
            {0, 1, 0}, col);
    addQuad(out, {-0.5f, -0.5f, z1}, {0.5f, -0.5f, z1}, {0.5f, -0.5f, z0}, {-0.5f, -0.5f, z0},
            {0, -1, 0}, col);
}

// Seen from +z the viewer's right is -x (left-handed space), so the picture runs from +x to -x.
std::vector<Vertex> faceQuad(float z, bool readFromPlusZ) {
    std::vector<Vertex> out;
    if (readFromPlusZ)
        addQuad(out, {0.5f, -0.5f, z}, {-0.5f, -0.5f, z}, {-0.5f, 0.5f, z}, {0.5f, 0.5f, z},
                {0, 0, 1}, kWhite);
    else
        addQuad(out, {-0.5f, -0.5f, z}, {0.5f, -0.5f, z}, {0.5f, 0.5f, z}, {-0.5f, 0.5f, z},
                {0, 0, -1}, kWhite);
    return out;
}

std::vector<Vertex> cubeTriangles() {
    std::vector<Vertex> out = faceQuad(0.5f, true);
    auto back = faceQuad(-0.5f, false);
    out.insert(out.end(), back.begin(), back.end());
    addEdgeBand(out, -0.5f, 0.5f, kWhite);
    return out;
}

// The cube with each side's texture corners moved into its cell of a 3 x 2 sheet.
std::vector<Vertex> dieTriangles() {
    std::vector<Vertex> out = cubeTriangles();
    // cubeTriangles() lays its sides out as +z, -z, +x, -x, +y, -y, six vertices each.
    const int cellOfSide[6] = {3, 2, 4, 1, 0, 5};
    for (size_t side = 0; side < 6; ++side) {
        // The cells of opposite sides add up to 5 (+z has 3, -z has 2), so the numbers 1 to 6 in
        // cells 0 to 5 add up to 7 across the die.
        int cell = cellOfSide[side];
        // Cells count along the rows from the top left. Cell 4, for +x, is column 1 of row 1: u0 =
        // 1/3 and v0 = 1/2, so the side spans u 1/3 to 2/3 and v 1/2 to 1.
        float u0 = float(cell % 3) / 3, v0 = float(cell / 3) / 2;
        for (size_t k = 0; k < 6; ++k) {
            Vertex& v = out[side * 6 + k];
            v.u = u0 + v.u / 3;
            v.v = v0 + v.v / 2;
        }
    }
    return out;
}

// The bands share the plane at kLayerSplit, so no gap shows: ivory takes 0.7 of the depth and
// green 0.3. Both ends stay open; pieceFace and pieceBack close them.
std::vector<Vertex> bodyTriangles() {
    std::vector<Vertex> out;
    addEdgeBand(out, kLayerSplit, 0.5f, kIvory);
    addEdgeBand(out, -0.5f, kLayerSplit, kGreen);
    return out;
}

std::vector<Vertex> cylinderTriangles() {
    constexpr int n = 24;
    std::vector<Vertex> out;
    for (int i = 0; i < n; ++i) {
        float a0 = 2 * std::numbers::pi_v<float> * float(i) / n;
        float a1 = 2 * std::numbers::pi_v<float> * float(i + 1) / n;
        P p0{0.5f * std::cos(a0), 0, 0.5f * std::sin(a0)};
        P p1{0.5f * std::cos(a1), 0, 0.5f * std::sin(a1)};
        // One normal at the middle angle serves the whole strip, so the side has 24 flat facets.
        // It lies on the unit circle and needs no normalising.
        P mid{std::cos((a0 + a1) / 2), 0, std::sin((a0 + a1) / 2)};
        addQuad(out, {p0.x, -0.5f, p0.z}, {p1.x, -0.5f, p1.z}, {p1.x, 0.5f, p1.z},
                {p0.x, 0.5f, p0.z}, mid, kWhite);
        for (float y : {0.5f, -0.5f}) {
            // With y at 0.5 or -0.5, y * 2 is the cap's unit normal. Adding 0.5 to x and z puts
            // the disc in the middle of the picture.
            Vertex c{0, y, 0, 0, y * 2, 0, 0.5f, 0.5f, 1, 1, 1};
            Vertex v0{p0.x, y, p0.z, 0, y * 2, 0, p0.x + 0.5f, p0.z + 0.5f, 1, 1, 1};
            Vertex v1{p1.x, y, p1.z, 0, y * 2, 0, p1.x + 0.5f, p1.z + 0.5f, 1, 1, 1};
            out.insert(out.end(), {c, v0, v1});
        }
    }
    return out;
}

std::vector<Vertex> sphereTriangles() {
    constexpr int rings = 12, segments = 20;
    // Ring 0 is the top pole and ring 12 the bottom one. Segment 20 falls on segment 0 again but
    // with u = 1, so the last strip does not run the picture back from 0.95 to 0.
    auto point = [](int ring, int seg) {
        float th = std::numbers::pi_v<float> * float(ring) / rings;
        float ph = 2 * std::numbers::pi_v<float> * float(seg) / segments;
        float x = std::sin(th) * std::cos(ph), y = std::cos(th), z = std::sin(th) * std::sin(ph);
        return Vertex{
            x * 0.5f, y * 0.5f, z * 0.5f, x, y, z, float(seg) / segments, float(ring) / rings,
            1,        1,        1};
    };
    std::vector<Vertex> out;
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < segments; ++s) {
            // At ring 0 both a and b are the pole, so the triangle a-b-c has no area and draws
            // nothing; the loop needs no special case.
            Vertex a = point(r, s), b = point(r, s + 1), c = point(r + 1, s + 1),
                   d = point(r + 1, s);
            out.insert(out.end(), {a, b, c, a, c, d});
        }
    return out;
}

}  // namespace

Mesh::Mesh(const std::vector<Vertex>& triangles) : count_(GLsizei(triangles.size())) {
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(triangles.size() * sizeof(Vertex)), triangles.data(),
                 GL_STATIC_DRAW);
    // glVertexAttribPointer records the buffer bound at that moment in the bound vertex array, so
    // both are bound first and draw() needs the vertex array alone. The indices 0 to 3 must match
    // the shader's input locations.
    auto attrib = [](GLuint index, GLint size, size_t offset) {
        glEnableVertexAttribArray(index);
        glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                              reinterpret_cast<const void*>(offset));
    };
    attrib(0, 3, offsetof(Vertex, px));
    attrib(1, 3, offsetof(Vertex, nx));
    attrib(2, 2, offsetof(Vertex, u));
    attrib(3, 3, offsetof(Vertex, r));
    glBindVertexArray(0);
}

Mesh::~Mesh() {
    glDeleteBuffers(1, &vbo_);
    glDeleteVertexArrays(1, &vao_);
}

// The vertex array stays bound afterwards. The shader program and its textures are the caller's to
// set.
void Mesh::draw() const {
    glBindVertexArray(vao_);
    glDrawArrays(GL_TRIANGLES, 0, count_);
}

ShapeMeshes::ShapeMeshes()
    : box(cubeTriangles()),
      dieBox(dieTriangles()),
      pieceFace(faceQuad(0.5f, true)),
      pieceBack(faceQuad(-0.5f, false)),
      pieceBody(bodyTriangles()),
      quad(faceQuad(0, true)),
      cylinder(cylinderTriangles()),
      sphere(sphereTriangles()) {}

}  // namespace hk::app
