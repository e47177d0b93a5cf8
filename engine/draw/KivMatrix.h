#pragma once
// 4 x 4 matrices as GL keeps them (column-major, 16 floats), built the way
// the fixed-function matrix calls build them, so that the CPU can place a
// quad's corners exactly where glTranslatef / glRotatef / glScalef would.
// Each builder multiplies onto `m` from the right, as the GL calls do.
namespace KivMatrix {

void Identity(float* m);
// out = a * b; `out` may not be `a` or `b`.
void Multiply(const float* a, const float* b, float* out);
void Translate(float* m, float x, float y, float z);
// About the axis (x, y, z), degrees; an angle of 0 leaves `m` as it is.
void Rotate(float* m, float degrees, float x, float y, float z);
void Scale(float* m, float x, float y, float z);
// The projection gluOrtho2D(0, width, 0, height) loads: window pixels from
// the bottom-left.
void Ortho2D(float* m, float width, float height);
// m * (x, y, 0, 1): where a point of a plane's own quad lands.
void TransformPoint(const float* m, float x, float y, float* out3);

}  // namespace KivMatrix
