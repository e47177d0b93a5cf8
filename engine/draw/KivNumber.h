#pragma once
// CKivNumber: a whole number drawn with digit pictures, one frame per digit
// value (frame k shows digit k), laid out left to right at draw time. The
// number's position is the centre of its first digit; each next digit stands
// one scaled, whole-unit picture width further right.
#include <string>

#include "draw/KivAnimation.h"

class CKivNumber : public CKivAnimation {
public:
    explicit CKivNumber(int digitFrames);
    ~CKivNumber() override = default;

    // Negative values show as 0: the game only counts down to 0.
    void SetValue(int value);
    int GetValue() const { return value; }
    const std::string& GetValueText() const { return valueText; }
    int GetDigitCount() const { return digitCount; }
    int GetDigit(int place) const { return (place >= 0 && place < digitCount) ? digits[place] : -1; }

    bool manualLayout = false;                               // written directly: frames stay where they are
    void SetFrameDelay(float delay) { frameDelay = delay; }  // kept; the digits never step

    void Update(float seconds) override;
    void Draw() override;
    DepthUse GetDepthUse(float* z) const override;  // of the digits, where Draw places them
    const char* GetTypeName() const override { return "CKivNumber"; }

private:
    std::string valueText;
    int digits[100] = {};
    int digitCount = 0;
    int value = 0;
    float lastElapsed = 0.0f;
};
