/*
 * Compiles the two shaders, links them into a program and sets its uniforms by name, turning
 * driver failures into exceptions; set writes to the program in use, so use() has to be called
 * first.
 */
#include "app/gl_program.hpp"

#include <stdexcept>

namespace hk::app {

namespace {

GLuint compile(GLenum type, const char* source) {
    GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        // The log belongs to the shader, so it is copied out before the shader is deleted.
        char log[2048] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        glDeleteShader(shader);
        throw std::runtime_error(std::string("shader does not compile: ") + log);
    }
    return shader;
}

}  // namespace

GlProgram::GlProgram(const char* vertexSource, const char* fragmentSource) {
    GLuint vs = compile(GL_VERTEX_SHADER, vertexSource);
    GLuint fs = compile(GL_FRAGMENT_SHADER, fragmentSource);
    id_ = glCreateProgram();
    glAttachShader(id_, vs);
    glAttachShader(id_, fs);
    glLinkProgram(id_);
    // Attached shaders are only marked for deletion here and go away together with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(id_, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetProgramInfoLog(id_, sizeof log, nullptr, log);
        // The destructor does not run when the constructor throws, so the program is deleted here.
        glDeleteProgram(id_);
        throw std::runtime_error(std::string("shader program does not link: ") + log);
    }
}

GlProgram::~GlProgram() { glDeleteProgram(id_); }

void GlProgram::set(const char* name, const Mat4& m) const {
    // GL_FALSE makes GL read the sixteen floats column by column. A name the program does not use
    // gives location -1, which GL silently ignores.
    glUniformMatrix4fv(uniform(name), 1, GL_FALSE, m.m.data());
}

void GlProgram::set(const char* name, float x, float y, float z, float w) const {
    glUniform4f(uniform(name), x, y, z, w);
}

void GlProgram::set(const char* name, float x, float y) const { glUniform2f(uniform(name), x, y); }

void GlProgram::set(const char* name, int v) const { glUniform1i(uniform(name), v); }

}  // namespace hk::app
