#pragma once
// Letterbox: where the game's fixed-size picture goes in a window of any size.
// The picture keeps its aspect and is scaled to the largest size that fits,
// centred, with bars on the two other sides. Two sizes describe the window:
// its size in window coordinates (what mouse events use) and its drawable
// size in pixels (what GL draws into; larger on high-DPI screens).
//
// Picture and window coordinates have y going down; the viewport is in GL's
// drawable pixels with y going up. Plain values, no GL or window calls.

struct ViewportRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

class Letterbox {
public:
    Letterbox(int pictureWidth, int pictureHeight);

    // New window and drawable sizes; sizes below 1 count as 1.
    void Resize(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight);

    // True when the picture fills the window exactly at its own size: no
    // scaling, no bars, and every mapping below is the identity.
    bool IsIdentity() const;

    // The picture's rectangle in drawable pixels (glViewport's arguments).
    const ViewportRect& GetViewport() const { return viewport; }
    int GetDrawableWidth() const { return drawableWidth; }
    int GetDrawableHeight() const { return drawableHeight; }

    // A window point in picture coordinates (unclamped, so a point on a bar
    // maps outside the picture); true when the point lies on the picture.
    bool WindowToPicture(int x, int y, int* pictureX, int* pictureY) const;
    // A picture point in window coordinates (the centre of its pixel).
    void PictureToWindow(int x, int y, int* windowX, int* windowY) const;

private:
    int pictureWidth;
    int pictureHeight;
    int windowWidth;
    int windowHeight;
    int drawableWidth;
    int drawableHeight;
    ViewportRect viewport;
};
