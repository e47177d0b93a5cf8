#pragma once
// Plain value types shared by the whole engine. World units, window pixels and
// degrees are stated where each value is used.

struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;
    Vec2() = default;
    Vec2(float x_, float y_) : x(x_), y(y_) {}
};

struct Vec3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    Vec3() = default;
    Vec3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    Vec3 operator+(const Vec3& o) const { return {x + o.x, y + o.y, z + o.z}; }
    Vec3 operator-(const Vec3& o) const { return {x - o.x, y - o.y, z - o.z}; }
    Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
};

// RGBA, nominally 0..1.
struct Colour {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;
    Colour() = default;
    Colour(float r_, float g_, float b_, float a_) : r(r_), g(g_), b(b_), a(a_) {}
    // From bytes 0..255, each divided by 255; clamped to 0..1 when `clamp`.
    static Colour FromBytes(int r, int g, int b, int a, bool clamp);

    Colour operator+(const Colour& o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    Colour operator-(const Colour& o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
    Colour operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    Colour operator/(float s) const { return {r / s, g / s, b / s, a / s}; }
    bool operator==(const Colour& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
};

// A plane's axis-aligned bounding quad in world space: corners top-left,
// bottom-left, top-right, bottom-right (y up), then its collision circle.
struct BoundQuad {
    Vec3 corner[4];
    float radius = 0.0f;
    float centreX = 0.0f;
    float centreY = 0.0f;
    float centreZ = 0.0f;
};
