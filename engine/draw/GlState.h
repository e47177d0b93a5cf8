#pragma once
// The GL switches the engine's drawing toggles per plane (blending, culling,
// texturing, the picture program, the bound texture, the depth test), remembered during one
// drawing pass so that a switch already in place is not sent again.
//
// Outside a pass every call goes straight to GL, exactly as a glEnable or
// glDisable would. Inside a pass (BeginPass .. EndPass) only the engine's
// drawing code may change these switches, and only through here; code that
// changes them behind the cache's back (a font library binding its own
// textures) is followed by Forget. Main thread only, GL context current.
namespace GlState {

// Starts a pass: sets every switch to a known state. With `depthTest` false
// the depth test stays off for the whole pass whatever the planes ask; the
// caller has made sure it could not change a pixel.
void BeginPass(bool depthTest);
// Ends the pass, leaving GL as drawing the same objects one by one would:
// depth test on, texturing and the program off, blending as
// SetBlendAfterDraw last said.
void EndPass();
bool InPass();
// Whether a plane asking for the depth test gets it: always, except inside a
// pass begun without it.
bool DepthTestAllowed();

void SetBlend(bool on);
void SetCullFace(bool on);
// Texturing off also turns the picture program off.
void SetTexture2D(bool on);
// Textured drawing through PictureShader's program (when there is one; its
// clamping one with `clamping`) or the fixed-function pipeline (outside any draw).
void SetPictureShader(bool on, bool clamping = false);
void SetDepthTest(bool on);
void BindTexture(unsigned name);
// Draws only inside the window box (x, y, width, height), or everywhere
// with nullptr (the scissor test off, as everywhere outside a draw).
void SetScissor(const int* box);
// The bound texture is no longer known (someone else bound one).
void ForgetTexture();
// What a plane's Draw leaves blending at when it is drawn alone; the pass
// leaves it so at its end.
void SetBlendAfterDraw(bool on);

// Whether the depth buffer may hold anything but its clear value. A pass
// that keeps the depth test notes it, and so must anything drawing with the
// test on (a world plane outside a pass notes itself). The frame's clear
// takes the note and skips the depth buffer when there is none (nothing to
// clear, and clearing it is a large share of a frame on a software
// rasteriser).
void NoteDepthWrites();
bool TakeDepthWrites();

}  // namespace GlState
