#pragma once

#include <string>

#include "app/gl.hpp"
#include "app/math3d.hpp"

namespace hk::app {

// A linked vertex + fragment shader program. Throws std::runtime_error with the driver's
// message when a shader does not compile or link.
class GlProgram {
  public:
    GlProgram(const char* vertexSource, const char* fragmentSource);
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    void use() const { glUseProgram(id_); }
    GLint uniform(const char* name) const { return glGetUniformLocation(id_, name); }
    void set(const char* name, const Mat4& m) const;
    void set(const char* name, float x, float y, float z, float w) const;
    void set(const char* name, float x, float y) const;
    void set(const char* name, int v) const;

  private:
    GLuint id_ = 0;
};

}  // namespace hk::app
