#pragma once
// The program the engine's pictures are drawn through: the texel times the
// colour, as the fixed-function pipeline's GL_MODULATE gives it, with the
// fixed-function transform (ftransform). Mesa's software rasteriser turns
// fixed-function texturing into a projective lookup, a divide in every
// pixel; the program has none, and a frame's rasterising takes 10-15 % less.
// The pictures agree with fixed-function drawing to within 2/255, at up to
// about a hundred pixels of a frame where the two round a sample differently.
//
// Made on first use in the current GL context from entry points looked up
// through SDL. Where GL 2.0 programs are missing or this one does not build,
// and in the browser (whose fixed-function emulation is itself a program),
// Program is 0 and pictures draw fixed-function. Main thread, context current.
namespace PictureShader {

// The program's name; 0 when pictures draw fixed-function. `clamping`: the
// program that also holds every sample inside a box (a picture in a page,
// see TexturePages), given per vertex by SetSampleBox; 0 when it is missing.
unsigned Program(bool clamping = false);
// The sample box (u0, v0, u1, v1) of the vertices that follow, for the
// clamping program.
void SetSampleBox(const float* box);
// Binds `program` (0: the fixed-function pipeline). Does nothing without programs.
void Use(unsigned program);
// Deletes the program: before the GL context it was made in goes.
void Release();

// Test and benchmark hook: with false, Program is 0 and pictures draw
// fixed-function, as where there are no programs. On at start.
void SetEnabled(bool on);

}  // namespace PictureShader
