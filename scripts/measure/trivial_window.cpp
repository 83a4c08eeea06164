// The yardstick for the game's window figures: the least an SDL2 + OpenGL 3.3 core program
// does to show a frame. It opens a window of the game's size, draws a small square, says when
// that first frame is shown (in the game's own words, so that one measuring script reads both)
// and then runs a loop that wakes N times a second to read its events, as a game's loop does.
//
// Usage: trivial_window [--fps N] [--seconds S] [--still | --spin]
//   --still  no loop: it sleeps until an event comes, as a menu that does not move can;
//   --spin   each wake-up also turns the square and shows the whole window again.

#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>
#include <SDL.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

const char* kVertex = R"(#version 330 core
layout(location = 0) in vec2 aPos;
uniform float uAngle;
void main() {
    mat2 turn = mat2(cos(uAngle), sin(uAngle), -sin(uAngle), cos(uAngle));
    gl_Position = vec4(turn * aPos * 0.05, 0.0, 1.0);
}
)";

const char* kFragment = R"(#version 330 core
out vec4 fragColor;
void main() { fragColor = vec4(0.9, 0.8, 0.2, 1.0); }
)";

GLuint compile(GLenum kind, const char* source) {
    GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    return shader;
}

}  // namespace

int main(int argc, char** argv) {
    auto started = std::chrono::steady_clock::now();
    auto elapsed = [&] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    };
    int fps = 20;
    double seconds = 3600;
    bool still = false, spin = false;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--fps" && i + 1 < argc)
            fps = std::atoi(argv[++i]);
        else if (arg == "--seconds" && i + 1 < argc)
            seconds = std::atof(argv[++i]);
        else if (arg == "--still")
            still = true;
        else if (arg == "--spin")
            spin = true;
        else {
            std::fprintf(stderr,
                         "usage: trivial_window [--fps N] [--seconds S] [--still | --spin]\n");
            return 2;
        }
    }
    if (fps < 1) fps = 1;

    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "trivial_window: %s\n", SDL_GetError());
        return 1;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_Window* window = SDL_CreateWindow("trivial window", SDL_WINDOWPOS_CENTERED,
                                          SDL_WINDOWPOS_CENTERED, 1280, 720, SDL_WINDOW_OPENGL);
    SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
    if (!context) {
        std::fprintf(stderr, "trivial_window: %s\n", SDL_GetError());
        return 1;
    }
    SDL_GL_SetSwapInterval(0);

    GLuint program = glCreateProgram();
    glAttachShader(program, compile(GL_VERTEX_SHADER, kVertex));
    glAttachShader(program, compile(GL_FRAGMENT_SHADER, kFragment));
    glLinkProgram(program);
    GLint angle = glGetUniformLocation(program, "uAngle");
    const float square[] = {-1, -1, 1, -1, 1, 1, -1, -1, 1, 1, -1, 1};
    GLuint vao = 0, vbo = 0;
    glGenVertexArrays(1, &vao);
    glGenBuffers(1, &vbo);
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBufferData(GL_ARRAY_BUFFER, sizeof square, square, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);

    auto draw = [&](double now) {
        glClearColor(0.05f, 0.3f, 0.15f, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glUseProgram(program);
        glUniform1f(angle, float(now * 3));
        glDrawArrays(GL_TRIANGLES, 0, 6);
        SDL_GL_SwapWindow(window);
    };
    draw(0);
    glFinish();
    std::printf("hkmahjong: first frame drawn %d ms after start\n", int(elapsed() * 1000));
    std::fflush(stdout);

    bool running = true;
    while (running && elapsed() < seconds) {
        double frameStart = elapsed();
        SDL_Event event;
        if (still) {
            if (SDL_WaitEventTimeout(&event, 1000) && event.type == SDL_QUIT) running = false;
            continue;
        }
        while (SDL_PollEvent(&event))
            if (event.type == SDL_QUIT) running = false;
        if (spin) draw(frameStart);
        double left = frameStart + 1.0 / fps - elapsed();
        if (left > 0) SDL_Delay(Uint32(left * 1000));
    }
    glDeleteBuffers(1, &vbo);
    glDeleteVertexArrays(1, &vao);
    glDeleteProgram(program);
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
