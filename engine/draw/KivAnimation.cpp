/*
 * Builds a flip-book from one owned plane per picture and, on each timed Update, hides every frame
 * and shows the one the play mode selects. Play, PlayFrom or PlayRange set the mode, start frame
 * and range and restart the timer. Update then shows the current frame, advances, and sets wrapped
 * when a pass ends; the end action is applied on the step after that. LoadFrames gives the frames
 * their pictures and takes the animation's half size from frame 0. Draw and GetDepthUse only look
 * at frames that are shown, and every setter also goes to each frame.
 */
#include "draw/KivAnimation.h"

#include <cstdarg>

#include "core/KivUtils.h"
#include "platform/Win32.h"

CKivAnimation::CKivAnimation(int count) {
    // A negative count is treated as zero, which leaves an animation with no frames.
    if (count < 0) count = 0;
    frameCount = count;
    frames.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        auto* frame = new CKivPlane();
        // Only frame 0 starts shown, so a fresh animation draws its first picture before any
        // Update.
        frame->SetShown(i == 0);
        frame->SetBlend(false);
        frames.push_back(frame);
    }
    Reset();
}

CKivAnimation::CKivAnimation() { Reset(); }

// The registry releases the frames before deleting an animation; releasing
// here as well only matters for an owner that forgot, and then it saves a leak.
CKivAnimation::~CKivAnimation() { ReleaseFrames(); }

void CKivAnimation::Reset() {
    // A delay of 0 lets every Update with positive time step one frame.
    frameDelay = 0.0f;
    // The tick count dwarfs any frame delay, so the first update always steps.
    timeAccumulator = static_cast<float>(GetTickCount());
    loaded = false;
    playMode = PlayMode::kLoop;
    endAction = EndAction::kKeepGoing;
    paused = false;
    finished = false;
    rangeStart = 0;
    rangeEnd = 0;
    currentFrame = 0;
    wrapped = false;
    holding = false;
    reversing = false;
    useRange = false;
}

// --- Starting ---

void CKivAnimation::Play(PlayMode mode, EndAction action) {
    rangeStart = 0;
    rangeEnd = 0;
    currentFrame = 0;
    reversing = false;
    paused = false;
    wrapped = false;
    holding = false;
    useRange = false;
    finished = false;
    timeAccumulator = static_cast<float>(GetTickCount());
    // Showing the animation again here undoes an earlier kHide end action.
    SetShown(true);
    playMode = mode;
    endAction = action;
}

void CKivAnimation::PlayFrom(PlayMode mode, int startFrame, EndAction action) {
    Play(mode, action);
    // The last frame is not a valid start: it would wrap before being seen.
    rangeStart = (startFrame < 0 || startFrame >= frameCount - 1) ? 0 : startFrame;
    // useRange stays false, so the start only affects the first pass. For example, with 5 frames,
    // PlayFrom(kLoop, 2) shows 2, 3, 4, 0, 1, and a later wrap returns to 0.
    currentFrame = rangeStart;
}

void CKivAnimation::PlayRange(PlayMode mode, int first, int last, EndAction action) {
    Play(mode, action);
    // Reversed bounds are swapped. For example, with 6 frames, PlayRange(kLoop, 5, 2) becomes
    // first 2 and last 5.
    if (last < first) {
        const int t = first;
        first = last;
        last = t;
    }
    // A first outside the frames, or on the last frame, falls back to 0. A last outside them is
    // set to frameCount - 1.
    if (first < 0 || first >= frameCount - 1) first = 0;
    if (last < 0 || last >= frameCount - 1) last = frameCount - 1;
    rangeStart = first;
    rangeEnd = last;
    useRange = true;
    currentFrame = first;
}

// --- Frames ---

bool CKivAnimation::LoadFrames(CRootScene* scene, const std::vector<std::string>& paths) {
    // A second load replaces the stored paths, so the frames always show the
    // pictures of the latest call.
    framePaths.clear();
    frameNames.clear();
    for (const std::string& path : paths) {
        framePaths.push_back(path);
        frameNames.push_back(GetBaseName(path));
    }
    // On a count mismatch, ReleaseFrames also clears the paths just stored, so GetFramePath
    // returns "" afterwards. frameCount itself is left unchanged.
    if (static_cast<int>(paths.size()) != frameCount) {
        loaded = false;
        ReleaseFrames();
        return false;
    }
    for (size_t i = 0; i < frames.size() && i < framePaths.size(); ++i)
        frames[i]->SetSceneTexture(scene, framePaths[i], KIV_GL_CLAMP, KIV_GL_LINEAR, false);
    // The half size is read from frame 0 after its texture is set, so it follows the loaded
    // picture.
    if (!frames.empty()) {
        halfWidth = frames[0]->GetHalfWidth();
        halfHeight = frames[0]->GetHalfHeight();
    }
    loaded = true;
    return true;
}

bool CKivAnimation::LoadFrames(CRootScene* scene, int n, ...) {
    std::vector<std::string> paths;
    va_list args;
    va_start(args, n);
    for (int i = 0; i < n; ++i) {
        const char* path = va_arg(args, const char*);
        // A null pointer becomes an empty path. n must equal the number of pointers passed.
        paths.emplace_back(path ? path : "");
    }
    va_end(args);
    return LoadFrames(scene, paths);
}

void CKivAnimation::ReleaseFrames() {
    // The vector is cleared after the deletes, so a second call, such as the destructor's, deletes
    // nothing again.
    for (CKivPlane* frame : frames) delete frame;
    frames.clear();
    framePaths.clear();
    frameNames.clear();
}

std::string CKivAnimation::GetFramePath(int index) const {
    // Both frameCount and the stored paths bound the index, because a failed load empties the
    // paths but keeps frameCount.
    if (index < 0 || index >= frameCount || index >= static_cast<int>(framePaths.size())) return "";
    return framePaths[static_cast<size_t>(index)];
}

std::string CKivAnimation::GetFrameName(int index) const {
    if (index < 0 || index >= frameCount || index >= static_cast<int>(frameNames.size())) return "";
    return frameNames[static_cast<size_t>(index)];
}

CKivPlane* CKivAnimation::GetFrame(int index) const {
    if (index < 0 || index >= static_cast<int>(frames.size())) return nullptr;
    return frames[static_cast<size_t>(index)];
}

int CKivAnimation::GetShownFrame() const {
    for (size_t i = 0; i < frames.size(); ++i)
        if (frames[i]->IsShown()) return static_cast<int>(i);
    return -1;
}

// --- Stepping ---

void CKivAnimation::Update(float seconds) {
    // The base update runs even when the animation is paused.
    CKivPlane::Update(seconds);
    // While paused the accumulator is frozen, so a resume continues from the same elapsed time.
    if (paused) return;
    timeAccumulator += seconds;
    // The comparison is strict: a step needs the accumulated time to exceed the delay.
    if (!(frameDelay < timeAccumulator)) return;

    // The end check repeats at every step after a pass ended: wrapped stays set.
    if ((playMode == PlayMode::kForward || playMode == PlayMode::kPingPongOnce) && wrapped) {
        // This check comes before the step, so a wrap made by the previous step is acted on here.
        // finished is only cleared by Play or Reset, so NotifyFinished then repeats at every later
        // step.
        if (endAction == EndAction::kKeepGoing)
            finished = true;
        else if (endAction == EndAction::kHold)
            holding = true;
        else if (endAction == EndAction::kHide)
            SetShown(false);
    }
    if (finished) NotifyFinished();

    // Frames released by a failed LoadFrames: nothing left to step.
    if (frames.empty()) {
        timeAccumulator = seconds;
        return;
    }
    // All frames are hidden first, so at most one is shown after the switch. show ignores indices
    // outside the frames.
    for (CKivPlane* frame : frames) frame->SetShown(false);

    const int first = useRange ? rangeStart : 0;
    const int last = useRange ? rangeEnd : frameCount - 1;
    auto show = [this](int index) {
        if (CKivPlane* frame = GetFrame(index)) frame->SetShown(true);
    };
    auto stepForward = [&]() {
        show(currentFrame);
        // With a range of 0..3, frames 0, 1, 2 and 3 are shown. After 3, the index becomes 4, goes
        // back to 0 and wrapped is set.
        if (++currentFrame > last) {
            currentFrame = first;
            wrapped = true;
        }
    };
    // Ping-pong shows the current frame, then turns at the last one.
    auto stepPingPong = [&](bool once) {
        show(currentFrame);
        if (!reversing) {
            if (++currentFrame > last) {
                // Stepping back two avoids showing the last frame twice. With 0..3, looping
                // ping-pong shows 0, 1, 2, 3, 2, 1, 0, 1, and so on.
                currentFrame -= 2;
                reversing = true;
            }
        } else if (once) {
            // With 0..3 the one-time pass shows 0, 1, 2, 3, 2, 1, 0. The step below 0 then sets
            // wrapped, which the next Update acts on.
            if (--currentFrame < first) {
                currentFrame = first;
                reversing = false;
                wrapped = true;
            }
        } else if (--currentFrame <= first) {
            currentFrame = first;
            reversing = false;
        }
    };

    switch (playMode) {
        case PlayMode::kLoop:
            stepForward();
            break;
        case PlayMode::kForward:
            // Holding a forward pass keeps showing the range's last frame.
            if (holding)
                show(last);
            else
                stepForward();
            break;
        case PlayMode::kPingPong:
            stepPingPong(false);
            break;
        case PlayMode::kPingPongOnce:
            if (holding) {
                // A there-and-back pass ends on its first frame, so holding shows that one.
                currentFrame = first;
                show(first);
            } else {
                stepPingPong(true);
            }
            break;
        default:
            break;
    }
    // The surplus over the delay is dropped: this frame's time starts the next period.
    timeAccumulator = seconds;
}

void CKivAnimation::Draw() {
    // Only the frames are drawn; the animation's own plane never draws anything itself.
    for (CKivPlane* frame : frames)
        if (frame->IsShown()) frame->Draw();
}

CKivPlane::DepthUse CKivAnimation::GetDepthUse(float* z) const {
    DepthUse use = DepthUse::None;
    for (const CKivPlane* frame : frames) {
        if (!frame->IsShown()) continue;
        float frameZ = 0.0f;
        const DepthUse frameUse = frame->GetDepthUse(&frameZ);
        // Hidden frames are skipped, so the result reflects only what Draw would put on screen.
        CombineDepthUse(&use, z, frameUse, frameZ);
    }
    return use;
}

// --- Forwarding setters: the animation first, then every frame ---

void CKivAnimation::SetCullFace(bool value) {
    CKivPlane::SetCullFace(value);
    for (CKivPlane* frame : frames) frame->SetCullFace(value);
}

void CKivAnimation::UpdateBounds() {
    // The size is copied from frame 0 before the base recomputes its bounds, so the bounds follow
    // the frame pictures.
    if (!frames.empty()) {
        halfWidth = frames[0]->GetHalfWidth();
        halfHeight = frames[0]->GetHalfHeight();
    }
    CKivPlane::UpdateBounds();
}

void CKivAnimation::SetQuadOffset(float x, float y) {
    CKivPlane::SetQuadOffset(x, y);
    for (CKivPlane* frame : frames) frame->SetQuadOffset(x, y);
}

void CKivAnimation::SetQuadOffset(Vec2 value) {
    CKivPlane::SetQuadOffset(value);
    for (CKivPlane* frame : frames) frame->SetQuadOffset(value);
}

void CKivAnimation::SetBlend(bool value) {
    CKivPlane::SetBlend(value);
    for (CKivPlane* frame : frames) frame->SetBlend(value);
}

void CKivAnimation::SetViewTested(bool value) {
    CKivPlane::SetViewTested(value);
    for (CKivPlane* frame : frames) frame->SetViewTested(value);
}

void CKivAnimation::SetFlipMode(FlipMode mode) {
    CKivPlane::SetFlipMode(mode);
    for (CKivPlane* frame : frames) frame->SetFlipMode(mode);
}

void CKivAnimation::SetScreenSpace(bool value) {
    CKivPlane::SetScreenSpace(value);
    for (CKivPlane* frame : frames) frame->SetScreenSpace(value);
}

void CKivAnimation::SetScale(Vec2 value) {
    CKivPlane::SetScale(value.x, value.y);
    for (CKivPlane* frame : frames) frame->SetScale(value);
}

void CKivAnimation::SetScale(float x, float y) {
    CKivPlane::SetScale(x, y);
    for (CKivPlane* frame : frames) frame->SetScale(x, y);
}

void CKivAnimation::SetColour(float r, float g, float b, float a) {
    CKivPlane::SetColour(r, g, b, a);
    for (CKivPlane* frame : frames) frame->SetColour(r, g, b, a);
}

void CKivAnimation::SetAlpha(float value) {
    CKivPlane::SetAlpha(value);
    for (CKivPlane* frame : frames) frame->SetAlpha(value);
}

void CKivAnimation::SetRotationX(float degrees) {
    CKivPlane::SetRotationX(degrees);
    for (CKivPlane* frame : frames) frame->SetRotationX(degrees);
}

void CKivAnimation::SetRotationY(float degrees) {
    CKivPlane::SetRotationY(degrees);
    for (CKivPlane* frame : frames) frame->SetRotationY(degrees);
}

void CKivAnimation::SetRotationZ(float degrees) {
    CKivPlane::SetRotationZ(degrees);
    for (CKivPlane* frame : frames) frame->SetRotationZ(degrees);
}

void CKivAnimation::SetTexCoords(Vec2 min, Vec2 max) {
    CKivPlane::SetTexCoords(min, max);
    for (CKivPlane* frame : frames) frame->SetTexCoords(min, max);
}

void CKivAnimation::SetPosition(Vec3 value) {
    CKivPlane::SetPosition(value.x, value.y, value.z);
    for (CKivPlane* frame : frames) frame->SetPosition(value);
}

void CKivAnimation::SetPosition(float x, float y, float z) {
    CKivPlane::SetPosition(x, y, z);
    for (CKivPlane* frame : frames) frame->SetPosition(x, y, z);
}

void CKivAnimation::SetPosition(Vec2 value) {
    CKivPlane::SetPosition(value.x, value.y);
    for (CKivPlane* frame : frames) frame->SetPosition(value);
}

void CKivAnimation::SetPosition(float x, float y) {
    CKivPlane::SetPosition(x, y);
    for (CKivPlane* frame : frames) frame->SetPosition(x, y);
}

void CKivAnimation::MoveX(float dx) {
    CKivPlane::MoveX(dx);
    for (CKivPlane* frame : frames) frame->MoveX(dx);
}

void CKivAnimation::MoveY(float dy) {
    CKivPlane::MoveY(dy);
    for (CKivPlane* frame : frames) frame->MoveY(dy);
}

void CKivAnimation::MoveZ(float dz) {
    CKivPlane::MoveZ(dz);
    for (CKivPlane* frame : frames) frame->MoveZ(dz);
}
