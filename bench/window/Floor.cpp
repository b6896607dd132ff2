// The floor of the window measurements: the least a GLFW + GLES 3 program can do per frame on
// this display, a colour clear and a swap, in a window of the game's size.
//
// window_floor [FRAMES] [WIDTH HEIGHT]

#include "FrameStats.h"

#include <GLES3/gl3.h>
#include <GLFW/glfw3.h>

#include <cstdlib>

int main(int argc, char** argv) {
    auto start = bench_window::Clock::now();
    int frames = argc > 1 ? std::atoi(argv[1]) : 300;
    int width = argc > 3 ? std::atoi(argv[2]) : 1280, height = argc > 3 ? std::atoi(argv[3]) : 720;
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
    float shade = 0;
    auto frame = [&] {
        glfwPollEvents();
        shade = shade > 1 ? 0 : shade + 0.01f;
        glClearColor(0.5f, 0.7f, shade, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glfwSwapBuffers(window);
    };
    frame();
    double startMillis = bench_window::millisSince(start);
    bench_window::measure("floor", width, height, startMillis, frames, frame);
    glfwDestroyWindow(window);
    glfwTerminate();
}
