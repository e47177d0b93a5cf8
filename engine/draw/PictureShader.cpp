#include "draw/PictureShader.h"

#include <GL/gl.h>
#include <GL/glext.h>  // the GL 2.0 entry point types (Windows headers stop at 1.1)
#include <SDL.h>

namespace {

// The texture coordinates and the colour go through as the fixed-function
// pipeline passes them (no texture matrix is used), the position as it
// transforms it.
const char* const kVertexSource =
    "void main() {\n"
    "    gl_Position = ftransform();\n"
    "    gl_TexCoord[0] = gl_MultiTexCoord0;\n"
    "    gl_FrontColor = gl_Color;\n"
    "}\n";
// The picture is on texture unit 0, a sampler's default.
const char* const kFragmentSource =
    "uniform sampler2D picture;\n"
    "void main() {\n"
    "    gl_FragColor = texture2D(picture, gl_TexCoord[0].st) * gl_Color;\n"
    "}\n";
// The same, with each sample held inside the box (u0, v0, u1, v1) that the
// second texture coordinate carries.
const char* const kClampingVertexSource =
    "void main() {\n"
    "    gl_Position = ftransform();\n"
    "    gl_TexCoord[0] = gl_MultiTexCoord0;\n"
    "    gl_TexCoord[1] = gl_MultiTexCoord1;\n"
    "    gl_FrontColor = gl_Color;\n"
    "}\n";
const char* const kClampingFragmentSource =
    "uniform sampler2D picture;\n"
    "void main() {\n"
    "    vec2 at = clamp(gl_TexCoord[0].st, gl_TexCoord[1].st, gl_TexCoord[1].pq);\n"
    "    gl_FragColor = texture2D(picture, at) * gl_Color;\n"
    "}\n";

// glMultiTexCoord4f is GL 1.3, which glext.h leaves to gl.h (and Windows' gl.h lacks).
typedef void(APIENTRYP MultiTexCoord4fProc)(GLenum target, GLfloat s, GLfloat t, GLfloat r, GLfloat q);

struct Entry {
    PFNGLCREATESHADERPROC createShader = nullptr;
    PFNGLSHADERSOURCEPROC shaderSource = nullptr;
    PFNGLCOMPILESHADERPROC compileShader = nullptr;
    PFNGLGETSHADERIVPROC getShaderiv = nullptr;
    PFNGLDELETESHADERPROC deleteShader = nullptr;
    PFNGLCREATEPROGRAMPROC createProgram = nullptr;
    PFNGLATTACHSHADERPROC attachShader = nullptr;
    PFNGLLINKPROGRAMPROC linkProgram = nullptr;
    PFNGLGETPROGRAMIVPROC getProgramiv = nullptr;
    PFNGLDELETEPROGRAMPROC deleteProgram = nullptr;
    PFNGLUSEPROGRAMPROC useProgram = nullptr;
    MultiTexCoord4fProc multiTexCoord4f = nullptr;
};

// The browser's GL is WebGL behind emscripten's fixed-function emulation,
// itself a program of its own: pictures stay with it there.
#if defined(__EMSCRIPTEN__)
constexpr bool kProgramsWanted = false;
#else
constexpr bool kProgramsWanted = true;
#endif

Entry g_gl;
bool g_tried = false;  // in this context
GLuint g_program = 0;
GLuint g_clamping = 0;
bool g_enabled = true;

template <typename T>
bool Look(T* entry, const char* name) {
    *entry = reinterpret_cast<T>(SDL_GL_GetProcAddress(name));
    return *entry != nullptr;
}

bool LoadEntries() {
    return Look(&g_gl.createShader, "glCreateShader") && Look(&g_gl.shaderSource, "glShaderSource") &&
           Look(&g_gl.compileShader, "glCompileShader") && Look(&g_gl.getShaderiv, "glGetShaderiv") &&
           Look(&g_gl.deleteShader, "glDeleteShader") && Look(&g_gl.createProgram, "glCreateProgram") &&
           Look(&g_gl.attachShader, "glAttachShader") && Look(&g_gl.linkProgram, "glLinkProgram") &&
           Look(&g_gl.getProgramiv, "glGetProgramiv") && Look(&g_gl.deleteProgram, "glDeleteProgram") &&
           Look(&g_gl.useProgram, "glUseProgram") && Look(&g_gl.multiTexCoord4f, "glMultiTexCoord4f");
}

GLuint Compile(GLenum kind, const char* source) {
    const GLuint shader = g_gl.createShader(kind);
    if (!shader) return 0;
    g_gl.shaderSource(shader, 1, &source, nullptr);
    g_gl.compileShader(shader);
    GLint compiled = GL_FALSE;
    g_gl.getShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled != GL_TRUE) {
        g_gl.deleteShader(shader);
        return 0;
    }
    return shader;
}

bool HasPrograms() {
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    return version && version[0] >= '2' && version[1] == '.' && LoadEntries();
}

GLuint Build(const char* vertexSource, const char* fragmentSource) {
    const GLuint vertex = Compile(GL_VERTEX_SHADER, vertexSource);
    const GLuint fragment = Compile(GL_FRAGMENT_SHADER, fragmentSource);
    GLuint program = vertex && fragment ? g_gl.createProgram() : 0;
    if (program) {
        g_gl.attachShader(program, vertex);
        g_gl.attachShader(program, fragment);
        g_gl.linkProgram(program);
        GLint linked = GL_FALSE;
        g_gl.getProgramiv(program, GL_LINK_STATUS, &linked);
        if (linked != GL_TRUE) {
            g_gl.deleteProgram(program);
            program = 0;
        }
    }
    // The program keeps its shaders until it goes.
    if (vertex) g_gl.deleteShader(vertex);
    if (fragment) g_gl.deleteShader(fragment);
    return program;
}

}  // namespace

namespace PictureShader {

unsigned Program(bool clamping) {
    if (!kProgramsWanted || !g_enabled) return 0;
    if (!g_tried) {
        g_tried = true;
        if (HasPrograms()) {
            g_program = Build(kVertexSource, kFragmentSource);
            g_clamping = g_program ? Build(kClampingVertexSource, kClampingFragmentSource) : 0;
        }
    }
    return clamping ? g_clamping : g_program;
}

void SetSampleBox(const float* box) {
    if (g_gl.multiTexCoord4f) g_gl.multiTexCoord4f(GL_TEXTURE1, box[0], box[1], box[2], box[3]);
}

void Use(unsigned program) {
    if (g_gl.useProgram) g_gl.useProgram(program);
}

void Release() {
    if (g_program || g_clamping) g_gl.useProgram(0);
    if (g_program) g_gl.deleteProgram(g_program);
    if (g_clamping) g_gl.deleteProgram(g_clamping);
    g_program = g_clamping = 0;
    g_tried = false;
}

void SetEnabled(bool on) { g_enabled = on; }

}  // namespace PictureShader
