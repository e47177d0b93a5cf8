#include "core/Letterbox.h"

#include <algorithm>
#include <cmath>

Letterbox::Letterbox(int width, int height)
    : pictureWidth(std::max(1, width)),
      pictureHeight(std::max(1, height)),
      windowWidth(pictureWidth),
      windowHeight(pictureHeight),
      drawableWidth(pictureWidth),
      drawableHeight(pictureHeight) {
    viewport = ViewportRect{0, 0, pictureWidth, pictureHeight};
}

void Letterbox::Resize(int windowW, int windowH, int drawableW, int drawableH) {
    windowWidth = std::max(1, windowW);
    windowHeight = std::max(1, windowH);
    drawableWidth = std::max(1, drawableW);
    drawableHeight = std::max(1, drawableH);
    // Compare in integers so that an exact fit gets no rounding at all.
    const long long wide = static_cast<long long>(drawableWidth) * pictureHeight;
    const long long tall = static_cast<long long>(drawableHeight) * pictureWidth;
    int w = drawableWidth, h = drawableHeight;
    if (wide > tall)
        w = static_cast<int>(tall / pictureHeight);  // pillarbox: bars left and right
    else if (wide < tall)
        h = static_cast<int>(wide / pictureWidth);  // letterbox: bars above and below
    w = std::max(1, w);
    h = std::max(1, h);
    viewport = ViewportRect{(drawableWidth - w) / 2, (drawableHeight - h) / 2, w, h};
}

bool Letterbox::IsIdentity() const {
    return windowWidth == pictureWidth && windowHeight == pictureHeight && drawableWidth == pictureWidth &&
           drawableHeight == pictureHeight;
}

bool Letterbox::WindowToPicture(int x, int y, int* pictureX, int* pictureY) const {
    if (IsIdentity()) {
        *pictureX = x;
        *pictureY = y;
        return x >= 0 && y >= 0 && x < pictureWidth && y < pictureHeight;
    }
    // Window coordinates to drawable pixels (they differ on high-DPI screens),
    // taking the pixel's centre; then into the picture. The viewport's y
    // counts from the bottom, window y from the top.
    const double dx = (x + 0.5) * drawableWidth / windowWidth;
    const double dy = (y + 0.5) * drawableHeight / windowHeight;
    const double top = drawableHeight - viewport.y - viewport.height;
    const double px = (dx - viewport.x) * pictureWidth / viewport.width;
    const double py = (dy - top) * pictureHeight / viewport.height;
    *pictureX = static_cast<int>(std::floor(px));
    *pictureY = static_cast<int>(std::floor(py));
    return px >= 0.0 && py >= 0.0 && px < pictureWidth && py < pictureHeight;
}

void Letterbox::PictureToWindow(int x, int y, int* windowX, int* windowY) const {
    if (IsIdentity()) {
        *windowX = x;
        *windowY = y;
        return;
    }
    const double top = drawableHeight - viewport.y - viewport.height;
    const double dx = viewport.x + (x + 0.5) * viewport.width / pictureWidth;
    const double dy = top + (y + 0.5) * viewport.height / pictureHeight;
    *windowX = static_cast<int>(std::floor(dx * windowWidth / drawableWidth));
    *windowY = static_cast<int>(std::floor(dy * windowHeight / drawableHeight));
}
