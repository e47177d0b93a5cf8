#pragma once
// CLogoLeave: when an opening logo asks for its fading change. The request is
// made on every update while the scene's clock lies strictly inside a window
// of time; each request restarts the fade-out from transparent, so the logo
// stays fully visible until the window closes and the screen darkens only
// then. A long frame can step over the whole window: then the first update
// past it asks once, so the game never stays on a logo.
class CLogoLeave {
public:
    // start, end: the window in seconds of scene time (both ends excluded).
    CLogoLeave(float start, float end) : from(start), to(end) {}

    void Reset() { requested = false; }
    // Called after the scene's clock advanced to `elapsed` seconds; true when
    // the scene should request its change in this update.
    bool Due(float elapsed) const;
    // The scene requested its change (by the window or the space bar).
    void NoteRequested() { requested = true; }

    float From() const { return from; }
    float To() const { return to; }

private:
    float from;
    float to;
    bool requested = false;
};
