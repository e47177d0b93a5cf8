/*
 * Replays a captured frame through SDL_Renderer on a hidden window of its own. Open records the
 * engine's current GL window and context before creating the renderer. Each method that touches
 * SDL ends with MakeEngineCurrent so the engine's context is current again. Draw loads pictures
 * through TextureFor, which caches them by path, with the badge under its own key. It then
 * projects each quad's corners to window pixels and culls back faces the way GL would. Rectangles
 * go to SDL_RenderCopyExF and other shapes to SDL_RenderGeometry. ReadPixels returns the result
 * bottom row first.
 */
#include "SdlRendererReference.h"

// This tool compares the engine with SDL's renderer, so unlike the game it
// talks to SDL directly.
#include <GL/gl.h>
#include <SDL.h>

#include <cmath>
#include <cstring>

#include "core/Badge.h"
#include "draw/KivMatrix.h"
#include "draw/PngImage.h"
#include "platform/Files.h"
#include "platform/VirtualInput.h"

namespace {

struct Point {
    float x, y;
};

Uint8 Byte(float v) {
    // Values are clamped to 0..1, then rounded half away from zero: 0.5 gives 128.
    v = v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
    return static_cast<Uint8>(std::lround(v * 255.0f));
}

// Window pixels (y down) of a local point under projection * model-view.
Point Project(const float* pm, float x, float y, int width, int height) {
    float c[4];
    // This is a column-major product with (x, y, 0, 1). The z column is skipped because z is 0.
    for (int r = 0; r < 4; ++r) c[r] = pm[r] * x + pm[4 + r] * y + pm[12 + r];
    const float nx = c[0] / c[3], ny = c[1] / c[3];
    // The perspective divide gives normalised coordinates, which become pixels with y flipped. For
    // example, nx 0 and ny 0.5 on 800 by 600 give (400, 150).
    return {(nx + 1.0f) * 0.5f * static_cast<float>(width), (1.0f - (ny + 1.0f) * 0.5f) * static_cast<float>(height)};
}

SDL_Texture* MakeTexture(SDL_Renderer* renderer, const unsigned char* rgbaTopDown, int w, int h) {
    // The surface wraps the caller's buffer without copying it, so the buffer must outlive this
    // call. On a little-endian machine ABGR8888 reads bytes in R, G, B, A order.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<unsigned char*>(rgbaTopDown), w, h, 32, w * 4,
                                                              SDL_PIXELFORMAT_ABGR8888);
    if (!surface) return nullptr;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
    SDL_FreeSurface(surface);
    if (texture) SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    return texture;
}

}  // namespace

SdlRendererReference::~SdlRendererReference() {
    // Textures are destroyed before the renderer that owns them.
    for (auto& p : pictures)
        if (p.second.texture) SDL_DestroyTexture(p.second.texture);
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    MakeEngineCurrent();
}

void SdlRendererReference::MakeEngineCurrent() {
    if (engineWindow)
        SDL_GL_MakeCurrent(static_cast<SDL_Window*>(engineWindow), static_cast<SDL_GLContext>(engineContext));
}

bool SdlRendererReference::Open(int w, int h, std::string* error) {
    width = w;
    height = h;
    // These must be read before SDL_CreateRenderer, because creating the renderer makes its own GL
    // context current.
    engineWindow = SDL_GL_GetCurrentWindow();
    engineContext = SDL_GL_GetCurrentContext();
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
    // Naming a driver turns batching off unless asked for; a game that lets
    // SDL choose gets it, so ask for it.
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    // Vsync is off so that presenting never paces the timed work.
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
    window = SDL_CreateWindow("Tarnwick bench: SDL_Renderer", 0, 0, w, h, SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL);
    if (window) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    if (!renderer) {
        *error = SDL_GetError();
        MakeEngineCurrent();
        return false;
    }
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) == 0) driverName = info.name;
    MakeEngineCurrent();
    return true;
}

SDL_Texture* SdlRendererReference::TextureFor(const CapturedQuad& q, int* w, int* h) {
    const std::string key = q.source == CapturedQuad::kBadge ? std::string("<badge>") : q.picturePath;
    auto it = pictures.find(key);
    if (it == pictures.end()) {
        Picture picture;
        std::vector<unsigned char> rgba;
        // The badge is rebuilt from MakeBadgePixels. Its RGB rows are flipped to top-first and
        // given full alpha: destination row y takes source row kBadgeHeight-1-y.
        if (q.source == CapturedQuad::kBadge) {
            const std::vector<unsigned char> rgb = MakeBadgePixels();  // rows from the bottom
            picture.width = kBadgeWidth;
            picture.height = kBadgeHeight;
            rgba.resize(static_cast<size_t>(kBadgeWidth) * kBadgeHeight * 4);
            for (int y = 0; y < kBadgeHeight; ++y)
                for (int x = 0; x < kBadgeWidth; ++x) {
                    const unsigned char* s = &rgb[(static_cast<size_t>(kBadgeHeight - 1 - y) * kBadgeWidth + x) * 3];
                    unsigned char* d = &rgba[(static_cast<size_t>(y) * kBadgeWidth + x) * 4];
                    d[0] = s[0];
                    d[1] = s[1];
                    d[2] = s[2];
                    d[3] = 255;
                }
        } else {
            PngImage image;
            if (image.LoadFile(Platform::ResolvePath(q.picturePath))) {
                picture.width = image.Width();
                picture.height = image.Height();
                // The decoded rows are bottom first; SDL wants the top row first.
                const size_t row = static_cast<size_t>(picture.width) * 4;
                rgba.resize(row * static_cast<size_t>(picture.height));
                for (int y = 0; y < picture.height; ++y)
                    std::memcpy(&rgba[row * static_cast<size_t>(y)],
                                image.Pixels() + row * static_cast<size_t>(picture.height - 1 - y), row);
            }
        }
        // A picture that failed to load is cached with a null texture and zero size, so it is
        // never retried, and its quads draw untextured.
        if (!rgba.empty()) picture.texture = MakeTexture(renderer, rgba.data(), picture.width, picture.height);
        it = pictures.emplace(key, picture).first;
        MakeEngineCurrent();  // texture creation may have switched contexts
    }
    *w = it->second.width;
    *h = it->second.height;
    return it->second.texture;
}

ReferenceTiming SdlRendererReference::Draw(const CapturedFrame& frame) {
    // Pictures first (a game loads them once), so the timed part only draws.
    struct Prepared {
        SDL_Texture* texture;
        int w, h;
    };
    std::vector<Prepared> prepared;
    prepared.reserve(frame.quads.size());
    for (const CapturedQuad& q : frame.quads) {
        // Untextured quads keep a null texture and zero size.
        Prepared p{nullptr, 0, 0};
        if (q.texture > 0) p.texture = TextureFor(q, &p.w, &p.h);
        prepared.push_back(p);
    }

    SDL_SetRenderDrawColor(renderer, Byte(frame.clearColour.r), Byte(frame.clearColour.g), Byte(frame.clearColour.b),
                           255);
    SDL_RenderClear(renderer);

    ReferenceTiming t;
    const double start = Platform::NowMs();
    for (size_t i = 0; i < frame.quads.size(); ++i) {
        const CapturedQuad& q = frame.quads[i];
        const Prepared& p = prepared[i];
        float pm[16];
        // The result is projection times model-view, chosen by the quad's screenSpace flag as in
        // the GL replay.
        KivMatrix::Multiply(q.screenSpace ? frame.screenProjection : frame.worldProjection, q.modelView, pm);
        Point s[4];
        for (int k = 0; k < 4; ++k) s[k] = Project(pm, q.xy[k][0], q.xy[k][1], frame.width, frame.height);
        // Facing, as GL culls it: counter-clockwise with y up is clockwise here.
        float area = 0.0f;
        // This is twice the signed area in y-down pixels. A front-facing quad with screen corners
        // (1,0), (0,0), (0,1), (1,1) sums to -2, so a positive sum is a back face.
        for (int k = 0; k < 4; ++k) area += s[k].x * s[(k + 1) % 4].y - s[(k + 1) % 4].x * s[k].y;
        if (q.cullFace && area > 0.0f) continue;
        const SDL_BlendMode mode = q.blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE;
        const Uint8 r = Byte(q.colour.r), g = Byte(q.colour.g), b = Byte(q.colour.b), a = Byte(q.colour.a);

        // Edges from the top-left vertex; a rectangle on screen is a CopyEx.
        const float e1x = s[0].x - s[1].x, e1y = s[0].y - s[1].y;  // to top-right
        const float e2x = s[2].x - s[1].x, e2y = s[2].y - s[1].y;  // to bottom-left
        const float w = std::sqrt(e1x * e1x + e1y * e1y), h = std::sqrt(e2x * e2x + e2y * e2y);
        // The test needs two non-zero edges that are perpendicular within a relative tolerance,
        // with the fourth corner closing the parallelogram within 0.01 px. Perspective or skew
        // fails it and sends the quad to geometry.
        const bool rectangle = w > 0.0f && h > 0.0f && std::fabs(e1x * e2x + e1y * e2y) <= 1e-3f * w * h &&
                               std::fabs(s[3].x - s[2].x - e1x) < 0.01f && std::fabs(s[3].y - s[2].y - e1y) < 0.01f;
        if (p.texture && rectangle) {
            // The ranges come from the first three corners, which span every u and v of a
            // rectangle.
            const float uMin = std::fmin(std::fmin(q.uv[0][0], q.uv[1][0]), q.uv[2][0]);
            const float uMax = std::fmax(std::fmax(q.uv[0][0], q.uv[1][0]), q.uv[2][0]);
            const float vMin = std::fmin(std::fmin(q.uv[0][1], q.uv[1][1]), q.uv[2][1]);
            const float vMax = std::fmax(std::fmax(q.uv[0][1], q.uv[1][1]), q.uv[2][1]);
            // The v range is flipped because texture rows are top-first. For example, u 0.25..0.75
            // and v 0..0.5 on 64 by 64 give {16, 32, 32, 32}.
            const SDL_Rect src{
                static_cast<int>(std::lround(uMin * p.w)), static_cast<int>(std::lround((1.0f - vMax) * p.h)),
                static_cast<int>(std::lround((uMax - uMin) * p.w)), static_cast<int>(std::lround((vMax - vMin) * p.h))};
            // This is the top edge's angle in y-down pixels. Down-right at 45° gives 45, a
            // clockwise turn as SDL takes it.
            const double angle = std::atan2(e1y, e1x) * 180.0 / 3.14159265358979;
            // Turned upright, is the bottom-left vertex below the top-left one?
            const bool mirroredOnScreen = (e1x * e2y - e1y * e2x) < 0.0f;
            const bool flipH = q.uv[1][0] > q.uv[0][0];
            // A vertical flip comes from the v order or from a mirrored screen image, and the two
            // cancel when both apply.
            const bool flipV = (q.uv[1][1] < q.uv[2][1]) != mirroredOnScreen;
            const float cx = (s[0].x + s[2].x) * 0.5f, cy = (s[0].y + s[2].y) * 0.5f;
            // The destination keeps the unrotated size and is centred on the diagonal's midpoint,
            // because SDL rotates about the destination's centre when given no centre point.
            const SDL_FRect dst{cx - w * 0.5f, cy - h * 0.5f, w, h};
            // Blend and modulation are set on every call because the texture is shared by every
            // quad that uses the picture.
            SDL_SetTextureBlendMode(p.texture, mode);
            SDL_SetTextureColorMod(p.texture, r, g, b);
            SDL_SetTextureAlphaMod(p.texture, a);
            SDL_RenderCopyExF(
                renderer, p.texture, &src, &dst, angle, nullptr,
                static_cast<SDL_RendererFlip>((flipH ? SDL_FLIP_HORIZONTAL : 0) | (flipV ? SDL_FLIP_VERTICAL : 0)));
            continue;
        }
        // The count grows across every Draw call; nothing shown resets it.
        ++geometryQuads;
        const SDL_Color colour{r, g, b, a};
        SDL_Vertex v[4];
        // All four corners are used with v flipped for the top-first texture. Indices 0-1-2 and
        // 0-2-3 split the quad along its 0-2 diagonal.
        for (int k = 0; k < 4; ++k) v[k] = SDL_Vertex{{s[k].x, s[k].y}, colour, {q.uv[k][0], 1.0f - q.uv[k][1]}};
        static const int indices[6] = {0, 1, 2, 0, 2, 3};
        if (p.texture)
            SDL_SetTextureBlendMode(p.texture, mode);
        else
            SDL_SetRenderDrawBlendMode(renderer, mode);
        SDL_RenderGeometry(renderer, p.texture, v, 4, indices, 6);
    }
    // The flush submits batched commands before the clock stops, so the draw time includes the
    // real GL calls.
    SDL_RenderFlush(renderer);
    const double drawn = Platform::NowMs();
    glFinish();  // SDL's context is current after the flush
    const double finished = Platform::NowMs();
    t.draw = drawn - start;
    t.finish = finished - drawn;
    MakeEngineCurrent();
    return t;
}

bool SdlRendererReference::ReadPixels(std::vector<unsigned char>* rgba) {
    std::vector<unsigned char> top(static_cast<size_t>(width) * height * 4);
    // The whole target is read top row first and then copied in reverse row order. The engine's
    // context is restored even when the read fails.
    const bool ok = SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ABGR8888, top.data(), width * 4) == 0;
    MakeEngineCurrent();
    if (!ok) return false;
    rgba->resize(top.size());
    const size_t row = static_cast<size_t>(width) * 4;
    for (int y = 0; y < height; ++y)
        std::memcpy(&(*rgba)[row * static_cast<size_t>(y)], &top[row * static_cast<size_t>(height - 1 - y)], row);
    return true;
}
