#pragma once

#include <vector>

#include "app/gl.hpp"

namespace hk::app {

// Vertex: position, normal, texture coordinate, colour.
struct Vertex {
    float px, py, pz, nx, ny, nz, u, v, r, g, b;
};

// Triangles in a vertex array object.
class Mesh {
  public:
    explicit Mesh(const std::vector<Vertex>& triangles);
    ~Mesh();
    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;
    void draw() const;

  private:
    GLuint vao_ = 0, vbo_ = 0;
    GLsizei count_ = 0;
};

// The shapes the scene names, each around the origin in a unit size (scaled by the object).
struct ShapeMeshes {
    ShapeMeshes();
    Mesh box;        // unit cube, the picture on every side
    Mesh dieBox;     // unit cube taking its sides from a 3 x 2 sheet: 1 2 3 / 4 5 6 on the
                     // sides +y, -x, -z / +z, +x, -y (a die shows 1 up when unturned)
    Mesh pieceFace;  // the +z side of a tile piece (its face picture)
    Mesh pieceBack;  // the -z side (its back material)
    Mesh pieceBody;  // the four edges: ivory towards the face, green towards the back
    Mesh quad;       // a unit square in the x-y plane, its picture read from +z
    Mesh cylinder;   // axis along y, diameter 1, height 1
    Mesh sphere;     // diameter 1
};

}  // namespace hk::app
