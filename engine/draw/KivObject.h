#pragma once
// The abstract root of every scene object. A scene's registry owns its objects,
// updates them once per frame with the frame time in seconds, draws those that
// are shown and in view, and deletes them when the scene is left.
// CKivPlane is the only direct subclass; the registry tells kinds apart by
// their type-name strings.

class CKivObject {
public:
    virtual ~CKivObject() = default;
    virtual void Update(float /*seconds*/) {}
    virtual void Draw() {}
    virtual void UpdateLayout() {}
    virtual void OnFinished() {}  // called at most once, when an animation ends

    bool IsShown() const { return shown; }
    bool IsInView() const { return inView; }
    void SetInView(bool value) { inView = value; }
    int GetLayer() const { return layer; }
    bool IsFinishNotified() const { return finishNotified; }
    // Runs OnFinished the first time only.
    void NotifyFinished() {
        if (finishNotified) return;
        finishNotified = true;
        OnFinished();
    }

protected:
    bool finishNotified = false;
    int layer = 0;
    bool shown = true;
    bool inView = true;
};
