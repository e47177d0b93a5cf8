#pragma once
// Shared by the drawing and text tests: one engine window with its GL context
// per test program, frame helpers, pixel read-back, a GL state snapshot, a
// throw-away folder and a tiny PNG writer (stored deflate blocks, no zlib).
#include <GL/gl.h>
#include <GL/glext.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/KivWorld.h"
#include "draw/KivCamera.h"
#include "draw/TexturePages.h"
#include "draw/TextureStore.h"
#include "scene/RootScene.h"

namespace kivtest {

// Opens the game window once for the whole program. It stays open until the
// process exits: closing it unloads Mesa's driver, and LeakSanitizer could then
// no longer match the driver's own caches to its name.
class WorldEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        // A failure would otherwise wait for a click on a message box nobody sees.
        setenv("TARNWICK_NO_MESSAGEBOX", "1", 1);
        ready = CKivWorld::Instance().Init("Tarnwick", 1024, 768, false);
    }
    static inline bool ready = false;
};
inline ::testing::Environment* const kWorldEnvironment = ::testing::AddGlobalTestEnvironment(new WorldEnvironment);

inline bool WorldReady() { return WorldEnvironment::ready; }

constexpr int kWidth = 1024;
constexpr int kHeight = 768;

// Clears to black and loads the camera's view at (0, 0, eyeZ), as a frame of
// the main loop does.
inline void BeginFrame(float eyeZ = 500.0f) {
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    CKivCamera& camera = CKivCamera::Instance();
    camera.ResetToDefaults();
    camera.SetViewport(kWidth, kHeight);
    camera.SetPosition(0.0f, 0.0f, eyeZ);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glPushMatrix();
    camera.ApplyView();
}

inline void EndFrame() {
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    glFinish();
}

struct Rgba {
    int r = 0, g = 0, b = 0, a = 0;
};

// x from the left, y from the bottom, in pixels.
inline Rgba ReadPixel(int x, int y) {
    unsigned char p[4] = {0, 0, 0, 0};
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
    return {p[0], p[1], p[2], p[3]};
}

// The whole frame, bottom row first, one byte per channel (RGB).
// While it lives, pictures get textures of their own, as where there is no
// picture program (see TexturePages).
struct NoPages {
    NoPages() { TexturePages::SetEnabled(false); }
    ~NoPages() { TexturePages::SetEnabled(true); }
};

// The texels a picture's texture holds, bottom row first, and their size:
// from its own texture, or from its place in a page once packed.
inline std::vector<unsigned char> PictureTexels(unsigned name, int* size) {
    PackHeldPictures();
    const TextureLook& look = LookOfTexture(name);
    glBindTexture(GL_TEXTURE_2D, look.page ? look.page : name);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    int whole[2] = {};
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &whole[0]);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &whole[1]);
    std::vector<unsigned char> texels(static_cast<size_t>(whole[0]) * whole[1] * 4);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
    if (!look.page) {
        std::copy(whole, whole + 2, size);
        return texels;
    }
    // The sample box runs between the centres of the picture's edge texels.
    int from[2] = {};
    for (int i = 0; i < 2; ++i) {
        from[i] = static_cast<int>(std::lround(look.sampleBox[i] * static_cast<float>(whole[i]) - 0.5f));
        size[i] = static_cast<int>(std::lround(look.sampleBox[2 + i] * static_cast<float>(whole[i]) + 0.5f)) - from[i];
    }
    std::vector<unsigned char> box(static_cast<size_t>(size[0]) * size[1] * 4);
    for (int y = 0; y < size[1]; ++y)
        std::copy_n(&texels[(static_cast<size_t>(from[1] + y) * whole[0] + from[0]) * 4],
                    static_cast<size_t>(size[0]) * 4, &box[static_cast<size_t>(y) * size[0] * 4]);
    return box;
}

inline std::vector<unsigned char> ReadFrame() {
    std::vector<unsigned char> pixels(static_cast<size_t>(kWidth) * kHeight * 3);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, kWidth, kHeight, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

inline bool Near(Rgba p, int r, int g, int b, int tolerance = 8) {
    return std::abs(p.r - r) <= tolerance && std::abs(p.g - g) <= tolerance && std::abs(p.b - b) <= tolerance;
}

inline std::string Describe(Rgba p) {
    return "(" + std::to_string(p.r) + ", " + std::to_string(p.g) + ", " + std::to_string(p.b) + ")";
}

// What every Draw must leave as it found it (blend is checked by the caller).
struct GlState {
    bool depthTest = false;
    bool texture2D = false;
    bool blend = false;
    int program = 0;
    int matrixMode = 0;
    int modelViewDepth = 0;
    int projectionDepth = 0;
    float modelView[16] = {};
    float projection[16] = {};

    static GlState Capture() {
        GlState s;
        s.depthTest = glIsEnabled(GL_DEPTH_TEST) == GL_TRUE;
        s.texture2D = glIsEnabled(GL_TEXTURE_2D) == GL_TRUE;
        s.blend = glIsEnabled(GL_BLEND) == GL_TRUE;
        glGetIntegerv(GL_CURRENT_PROGRAM, &s.program);
        glGetIntegerv(GL_MATRIX_MODE, &s.matrixMode);
        glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &s.modelViewDepth);
        glGetIntegerv(GL_PROJECTION_STACK_DEPTH, &s.projectionDepth);
        glGetFloatv(GL_MODELVIEW_MATRIX, s.modelView);
        glGetFloatv(GL_PROJECTION_MATRIX, s.projection);
        return s;
    }
};

// Checks the state a Draw leaves: depth test on, texturing off and no
// program, the blend the object's kind documents, and both matrix stacks
// exactly as before.
inline void ExpectStateRestored(const GlState& before, const GlState& after, bool blendAfter) {
    EXPECT_TRUE(after.depthTest);
    EXPECT_FALSE(after.texture2D);
    EXPECT_EQ(after.program, 0) << "the fixed-function pipeline, as callers draw with";
    EXPECT_EQ(after.blend, blendAfter);
    EXPECT_EQ(after.matrixMode, GL_MODELVIEW);
    EXPECT_EQ(after.modelViewDepth, before.modelViewDepth);
    EXPECT_EQ(after.projectionDepth, before.projectionDepth);
    EXPECT_EQ(0, std::memcmp(after.modelView, before.modelView, sizeof before.modelView));
    EXPECT_EQ(0, std::memcmp(after.projection, before.projection, sizeof before.projection));
    EXPECT_EQ(static_cast<GLenum>(GL_NO_ERROR), glGetError());
}

// A scene with nothing of its own: a registry and a texture store.
class TestScene : public CRootScene {
public:
    void Init(CSceneWork*) override {}
    void Exit(CSceneWork*) override {}
    void OnClick(int, int, int) override {}
    void OnMouseUp(int, int, int) override {}
    void OnMouseMove(int, int) override {}
    unsigned OnMessage(void*, unsigned message, uintptr_t, intptr_t) override { return message; }
};

// A fresh folder under the system temp folder, removed with everything in it.
class TempDir {
public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "tarnwick-test-XXXXXX").string();
        std::vector<char> buffer(pattern.begin(), pattern.end());
        buffer.push_back('\0');
        if (mkdtemp(buffer.data())) path = buffer.data();
    }
    ~TempDir() {
        std::error_code ignored;
        if (!path.empty()) std::filesystem::remove_all(path, ignored);
    }
    std::string operator/(const std::string& name) const { return path + "/" + name; }
    std::string path;
};

namespace png {

inline uint32_t Crc(const unsigned char* data, size_t n, uint32_t crc = 0xFFFFFFFFu) {
    for (size_t i = 0; i < n; ++i) {
        crc ^= data[i];
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return crc;
}

inline void Put32(std::vector<unsigned char>& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<unsigned char>(v >> shift));
}

inline void Chunk(std::vector<unsigned char>& out, const char* type, const std::vector<unsigned char>& data) {
    Put32(out, static_cast<uint32_t>(data.size()));
    std::vector<unsigned char> body(type, type + 4);
    body.insert(body.end(), data.begin(), data.end());
    out.insert(out.end(), body.begin(), body.end());
    Put32(out, Crc(body.data(), body.size()) ^ 0xFFFFFFFFu);
}

inline std::vector<unsigned char> Header(uint32_t width, uint32_t height) {
    std::vector<unsigned char> ihdr;
    Put32(ihdr, width);
    Put32(ihdr, height);
    const unsigned char rest[5] = {8, 6, 0, 0, 0};  // 8-bit RGBA, no interlace
    ihdr.insert(ihdr.end(), rest, rest + 5);
    return ihdr;
}

inline bool WriteBytes(const std::string& path, const std::vector<unsigned char>& bytes) {
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(file);
}

inline std::vector<unsigned char> Signature() { return {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'}; }

}  // namespace png

// Writes an RGBA picture; `pixels` holds 0xRRGGBBAA values, top row first.
inline bool WritePng(const std::string& path, int width, int height, const std::vector<uint32_t>& pixels) {
    std::vector<unsigned char> raw;
    for (int y = 0; y < height; ++y) {
        raw.push_back(0);  // filter: none
        for (int x = 0; x < width; ++x) {
            uint32_t p = pixels[static_cast<size_t>(y) * width + x];
            for (int shift = 24; shift >= 0; shift -= 8) raw.push_back(static_cast<unsigned char>(p >> shift));
        }
    }
    std::vector<unsigned char> z = {0x78, 0x01};
    size_t pos = 0;
    do {
        const size_t len = std::min<size_t>(65535, raw.size() - pos);
        const bool last = pos + len == raw.size();
        z.push_back(last ? 1 : 0);
        z.push_back(static_cast<unsigned char>(len & 0xFF));
        z.push_back(static_cast<unsigned char>(len >> 8));
        z.push_back(static_cast<unsigned char>(~len & 0xFF));
        z.push_back(static_cast<unsigned char>((~len >> 8) & 0xFF));
        z.insert(z.end(), raw.begin() + static_cast<long>(pos), raw.begin() + static_cast<long>(pos + len));
        pos += len;
    } while (pos < raw.size());
    uint32_t a = 1, b = 0;
    for (unsigned char c : raw) {
        a = (a + c) % 65521;
        b = (b + a) % 65521;
    }
    png::Put32(z, (b << 16) | a);

    std::vector<unsigned char> file = png::Signature();
    png::Chunk(file, "IHDR", png::Header(static_cast<uint32_t>(width), static_cast<uint32_t>(height)));
    png::Chunk(file, "IDAT", z);
    png::Chunk(file, "IEND", {});
    return png::WriteBytes(path, file);
}

inline bool WriteSolidPng(const std::string& path, int width, int height, uint32_t rgba) {
    return WritePng(path, width, height, std::vector<uint32_t>(static_cast<size_t>(width) * height, rgba));
}

}  // namespace kivtest
