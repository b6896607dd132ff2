// The floor of the window measurements: the least a GLFW + GLES 3 program can do per frame on
// this display, a colour clear and a swap, in a window of the game's size.
//
// window_floor [FRAMES [WIDTH HEIGHT]] [draw]
//
// With `draw` (scene `floor-draw`) it also builds one shader program and one mipmapped texture
// and draws a small textured triangle every frame: the least a program that draws anything pays.
// On a software renderer that is most of what a window costs in memory over the bare floor
// (compiling any shader brings in the compiler and LLVM's code generator), so the game's own share
// is what it needs beyond this.

#include "FrameStats.h"

#include <GLES3/gl3.h>
#include <GLFW/glfw3.h>

#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

const char* const kVertex = R"(#version 300 es
layout(location = 0) in vec2 aPos;
out vec2 vUv;
void main() {
    vUv = aPos * 4.0;
    gl_Position = vec4(aPos, 0.0, 1.0);
}
)";

const char* const kFragment = R"(#version 300 es
precision mediump float;
uniform sampler2D uTex;
uniform vec4 uColor;
in vec2 vUv;
out vec4 fragColor;
void main() {
    fragColor = uColor * texture(uTex, vUv);
}
)";

GLuint compile(GLenum kind, const char* source) {
    GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    return shader;
}

/// The program, texture and triangle; returns the colour's uniform.
GLint setUpDrawing() {
    GLuint program = glCreateProgram();
    glAttachShader(program, compile(GL_VERTEX_SHADER, kVertex));
    glAttachShader(program, compile(GL_FRAGMENT_SHADER, kFragment));
    glLinkProgram(program);
    glUseProgram(program);
    glUniform1i(glGetUniformLocation(program, "uTex"), 0);

    constexpr int size = 128; // as the game's textures
    std::vector<unsigned char> pixels(size * size * 4);
    for (std::size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = static_cast<unsigned char>((i / 4 % size) ^ (i / 4 / size) ^ (i % 4 * 64));
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size, size, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);

    const float corners[] = {-0.9f, -0.9f, -0.5f, -0.9f, -0.7f, -0.5f};
    GLuint vao = 0, vbo = 0;
    glGenVertexArrays(1, &vao);
    glBindVertexArray(vao);
    glGenBuffers(1, &vbo);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    return glGetUniformLocation(program, "uColor");
}

} // namespace

int main(int argc, char** argv) {
    auto start = bench_window::Clock::now();
    bool draw = argc > 1 && std::strcmp(argv[argc - 1], "draw") == 0;
    int args = draw ? argc - 1 : argc;
    int frames = args > 1 ? std::atoi(argv[1]) : 300;
    int width = args > 3 ? std::atoi(argv[2]) : 1280, height = args > 3 ? std::atoi(argv[3]) : 720;
    if (!glfwInit())
        return 1;
    glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
    // The context the game's window makes: the platform's own, else EGL.
    GLFWwindow* window = nullptr;
    for (int api : {GLFW_NATIVE_CONTEXT_API, GLFW_EGL_CONTEXT_API}) {
        glfwWindowHint(GLFW_CONTEXT_CREATION_API, api);
        if ((window = glfwCreateWindow(width, height, "Floor", nullptr, nullptr)))
            break;
    }
    if (!window)
        return 1;
    glfwMakeContextCurrent(window);
    glfwSwapInterval(0);
    GLint color = draw ? setUpDrawing() : -1;
    float shade = 0;
    auto frame = [&] {
        glfwPollEvents();
        shade = shade > 1 ? 0 : shade + 0.01f;
        glClearColor(0.5f, 0.7f, shade, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        if (draw) {
            glUniform4f(color, 1, 1, 1 - shade, 1);
            glDrawArrays(GL_TRIANGLES, 0, 3);
        }
        glfwSwapBuffers(window);
    };
    frame();
    double startMillis = bench_window::millisSince(start);
    bench_window::measure(draw ? "floor-draw" : "floor", width, height, startMillis, frames, frame);
    glfwDestroyWindow(window);
    glfwTerminate();
}
