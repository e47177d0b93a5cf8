/*
 * Column-major 4 x 4 helpers that mirror the fixed-function matrix calls. Translate, Rotate and
 * Scale each multiply onto m from the right; Rotate goes through Apply and a temporary, because
 * Multiply cannot write over its inputs.
 */
#include "draw/KivMatrix.h"

#include <cmath>
#include <cstring>

namespace KivMatrix {

void Identity(float* m) {
    std::memset(m, 0, 16 * sizeof(float));
    m[0] = m[5] = m[10] = m[15] = 1.0f;
}

void Multiply(const float* a, const float* b, float* out) {
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) {
            float sum = 0.0f;
            // Element (r, c) is stored at c * 4 + r, so this is row r of a times column c of b.
            for (int k = 0; k < 4; ++k) sum += a[k * 4 + r] * b[c * 4 + k];
            out[c * 4 + r] = sum;
        }
}

namespace {
void Apply(float* m, const float* by) {
    float out[16];
    Multiply(m, by, out);
    std::memcpy(m, out, sizeof out);
}
}  // namespace

void Translate(float* m, float x, float y, float z) {
    // Only the last column changes: the sums GL's own translate forms.
    for (int r = 0; r < 4; ++r) m[12 + r] = m[r] * x + m[4 + r] * y + m[8 + r] * z + m[12 + r];
}

void Rotate(float* m, float degrees, float x, float y, float z) {
    // Returning before the axis is normalised also means a zero axis is never divided when the
    // angle is 0.
    if (degrees == 0.0f) return;
    const float len = std::sqrt(x * x + y * y + z * z);
    x /= len;
    y /= len;
    z /= len;
    const float a = degrees * 3.14159265358979f / 180.0f;
    const float c = std::cos(a), s = std::sin(a), k = 1.0f - c;
    float r[16];
    Identity(r);
    // The axis-angle rotation matrix, filled in column by column.
    r[0] = x * x * k + c;
    r[1] = y * x * k + z * s;
    r[2] = x * z * k - y * s;
    r[4] = x * y * k - z * s;
    r[5] = y * y * k + c;
    r[6] = y * z * k + x * s;
    r[8] = x * z * k + y * s;
    r[9] = y * z * k - x * s;
    r[10] = z * z * k + c;
    Apply(m, r);
}

void Scale(float* m, float x, float y, float z) {
    for (int r = 0; r < 4; ++r) {
        // Scaling from the right multiplies each of the first three columns by its factor and
        // leaves the translation alone.
        m[r] *= x;
        m[4 + r] *= y;
        m[8 + r] *= z;
    }
}

void Ortho2D(float* m, float width, float height) {
    Identity(m);
    // Example: a width of 800 maps x 0 to -1 and x 800 to 1.
    m[0] = 2.0f / width;
    m[5] = 2.0f / height;
    // This matches the depth range from -1 to 1 that gluOrtho2D uses.
    m[10] = -1.0f;
    m[12] = -1.0f;
    m[13] = -1.0f;
}

void TransformPoint(const float* m, float x, float y, float* out3) {
    // With z 0 and w 1, the third column drops out; only the first three rows are produced.
    for (int r = 0; r < 3; ++r) out3[r] = m[r] * x + m[4 + r] * y + m[12 + r];
}

}  // namespace KivMatrix
