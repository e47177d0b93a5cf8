#pragma once
// CKivAnimation: a flip-book plane that owns one frame plane per picture and
// shows one of them at a time, stepping on a timer (seconds) in one of four
// play modes, with an action for the end of a pass. Every transform and look
// setter goes to the animation and then to each frame, so all frames move,
// scale, turn and fade together. The owner calls ReleaseFrames before deleting
// it (the registry does).
#include <string>
#include <vector>

#include "draw/KivPlane.h"

// How the frames step: round and round, one pass forward, back and forth, or
// one pass there and back.
enum class PlayMode : int { kLoop = -1, kForward = 0, kPingPong = 1, kPingPongOnce = 2 };
// What a single pass (kForward, kPingPongOnce) does when it ends: report the
// end and go on stepping, hold the end frame, or hide the animation.
enum class EndAction : int { kKeepGoing = 0, kHold = 1, kHide = 2 };

class CKivAnimation : public CKivPlane {
public:
    explicit CKivAnimation(int frameCount);  // that many default frames, frame 0 shown
    CKivAnimation();                         // no frames (numbers build their own)
    ~CKivAnimation() override;

    void Reset();
    void Play(PlayMode mode, EndAction endAction);
    void PlayFrom(PlayMode mode, int startFrame, EndAction endAction);
    void PlayRange(PlayMode mode, int first, int last, EndAction endAction);
    // Gives the frames their pictures from the scene's store; false (and every
    // frame released) when the count differs from the frame count.
    virtual bool LoadFrames(CRootScene* scene, const std::vector<std::string>& paths);
    bool LoadFrames(CRootScene* scene, int n, ...);  // n C-string paths
    void ReleaseFrames();
    std::string GetFramePath(int index) const;
    std::string GetFrameName(int index) const;
    int GetFrameCount() const { return frameCount; }
    int GetCurrentFrame() const { return currentFrame; }
    int GetShownFrame() const;  // index of the frame shown now, or -1
    CKivPlane* GetFrame(int index) const;
    bool IsLoaded() const { return loaded; }
    bool IsFinished() const { return finished; }
    PlayMode GetPlayMode() const { return playMode; }

    // Written directly by the game.
    float frameDelay = 0.0f;
    bool paused = false;

    // --- CKivPlane overrides ---
    void Update(float seconds) override;
    void Draw() override;
    DepthUse GetDepthUse(float* z) const override;  // of the shown frames
    void SetCullFace(bool value) override;
    void UpdateBounds() override;
    void SetQuadOffset(float x, float y) override;
    void SetQuadOffset(Vec2 value) override;
    void SetBlend(bool value) override;
    void SetViewTested(bool value) override;
    void SetFlipMode(FlipMode mode) override;
    void SetScreenSpace(bool value) override;
    void SetScale(Vec2 value) override;
    void SetScale(float x, float y) override;
    using CKivPlane::SetColour;
    void SetColour(float r, float g, float b, float a) override;
    void SetAlpha(float value) override;
    void SetRotationX(float degrees) override;
    void SetRotationY(float degrees) override;
    void SetRotationZ(float degrees) override;
    void SetTexCoords(Vec2 min, Vec2 max) override;
    void SetPosition(Vec3 value) override;
    void SetPosition(float x, float y, float z) override;
    void SetPosition(Vec2 value) override;
    void SetPosition(float x, float y) override;
    void MoveX(float dx) override;
    void MoveY(float dy) override;
    void MoveZ(float dz) override;
    const char* GetTypeName() const override { return "CKivAnimation"; }

protected:
    float timeAccumulator = 0.0f;
    bool loaded = false;
    EndAction endAction = EndAction::kKeepGoing;
    PlayMode playMode = PlayMode::kLoop;
    int frameCount = 0;
    std::vector<std::string> framePaths;
    std::vector<std::string> frameNames;
    std::vector<CKivPlane*> frames;
    bool finished = false;
    int rangeStart = 0;
    int rangeEnd = 0;
    int currentFrame = 0;
    bool wrapped = false;
    bool holding = false;
    bool reversing = false;
    bool useRange = false;
};
