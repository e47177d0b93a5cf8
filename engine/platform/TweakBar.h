#pragma once
// Stand-in for the tweak-bar library: the calls the engine makes, holding no
// bars and drawing nothing. Deleting an absent bar is accepted.
struct TwBar;

constexpr int TW_OPENGL = 1;

int TwInit(int graphicsApi, void* device);  // 1 on success
const char* TwGetLastError();
int TwDraw();
int TwWindowSize(int width, int height);
int TwMouseMotion(int x, int y);
int TwEventMouseButtonGLFW(int button, int action);
int TwDeleteBar(TwBar* bar);
int TwTerminate();
