/*
 * Draws a non-negative integer with one picture frame per digit value. SetValue splits the value
 * into digits, most significant first. GetDepthUse and Draw then walk those digits, pick the frame
 * for each one, and place it at the number's height and depth. Update only records time, so the
 * frames never animate.
 */
#include "draw/KivNumber.h"

#include <cmath>

#include "core/KivUtils.h"

CKivNumber::CKivNumber(int digitFrames) {
    // A negative count is treated as 0, which gives a number with no frames.
    if (digitFrames < 0) digitFrames = 0;
    frames.reserve(static_cast<size_t>(digitFrames));
    for (int i = 0; i < digitFrames; ++i) {
        auto* frame = new CKivPlane();
        // The frames start hidden, and Draw draws them directly whatever their shown flag.
        frame->SetShown(false);
        frame->SetBlend(true);
        frames.push_back(frame);
    }
    frameCount = digitFrames;
    blend = true;
    viewTested = false;
    trackBounds = false;
    playMode = PlayMode::kLoop;
    frameDelay = 0.0f;
}

void CKivNumber::SetValue(int newValue) {
    // Below zero there is no digit picture to show; the count stops at 0.
    value = newValue < 0 ? 0 : newValue;
    valueText = ToString(value);
    digitCount = static_cast<int>(valueText.size());
    int t = value;
    for (int i = 0; i < digitCount; ++i) {
        // Fills the digits from the last place backwards. Example: 407 gives the text "407" and
        // the digits {4, 0, 7}.
        digits[digitCount - 1 - i] = t % 10;
        t /= 10;
    }
    // Drawing places and draws the frames itself, whatever their shown flags.
    for (CKivPlane* frame : frames) frame->SetShown(false);
}

void CKivNumber::Update(float seconds) {
    lastElapsed = seconds;
    // The time is only accumulated, and nothing here changes which frame is shown.
    timeAccumulator += seconds;
}

CKivPlane::DepthUse CKivNumber::GetDepthUse(float* z) const {
    DepthUse use = DepthUse::None;
    for (int place = 0; place < digitCount; ++place) {
        const CKivPlane* frame = GetFrame(digits[place]);
        if (!frame) continue;
        float frameZ = 0.0f;
        const DepthUse frameUse = frame->GetDepthUse(&frameZ);
        // Without manual layout, Draw moves every frame to the number's z, so that z is the one
        // combined.
        CombineDepthUse(&use, z, frameUse, manualLayout ? frameZ : position.z);
    }
    return use;
}

void CKivNumber::Draw() {
    if (!shown) return;
    float x = position.x;
    float advance = 0.0f;
    for (int place = 0; place < digitCount; ++place) {
        CKivPlane* frame = GetFrame(digits[place]);
        // A digit whose frame is missing is skipped, and x does not advance for it, so it leaves
        // no gap.
        if (!frame) continue;
        // Each digit moves right by the width of the digit drawn before it, not by its own width.
        if (place > 0) x += advance;
        if (!manualLayout) frame->SetPosition(x, position.y, position.z);
        frame->Draw();
        // Whole units, so digits never drift apart by fractions.
        advance = std::trunc(static_cast<float>(frame->GetWidth()) * scale.x);
    }
}
