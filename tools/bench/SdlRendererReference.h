#pragma once
// SDL's own 2D renderer (SDL_Renderer on its OpenGL back end, batching on) on
// a second, hidden window: the captured quads as SDL_RenderCopyExF calls with
// the same pictures (decoded from the same files), sizes, positions, angles,
// mirroring, colour and alpha modulation, blending and order. Quads that are
// not rectangles on screen go through SDL_RenderGeometry. The engine's GL
// context is current again when Draw returns.
#include <map>
#include <string>
#include <vector>

#include "QuadCapture.h"
#include "RawGlReference.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

class SdlRendererReference {
public:
    ~SdlRendererReference();
    bool Open(int width, int height, std::string* error);
    ReferenceTiming Draw(const CapturedFrame& frame);
    // The last frame drawn, RGBA rows from the bottom (as glReadPixels gives them).
    bool ReadPixels(std::vector<unsigned char>* rgba);
    const char* DriverName() const { return driverName.c_str(); }
    int GeometryQuads() const { return geometryQuads; }  // quads that were not rectangles

private:
    SDL_Texture* TextureFor(const CapturedQuad& q, int* width, int* height);
    void MakeEngineCurrent();

    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    void* engineWindow = nullptr;
    void* engineContext = nullptr;
    struct Picture {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
    };
    std::map<std::string, Picture> pictures;
    std::string driverName;
    int width = 0, height = 0;
    int geometryQuads = 0;
};
