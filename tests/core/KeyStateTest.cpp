// Key polling: idle, held, released across polls; keys the poll never reads.
#include <gtest/gtest.h>

#include "core/KivInput.h"
#include "platform/VirtualInput.h"
#include "platform/Win32.h"

TEST(KeyState, FollowsIdleHeldReleasedAcrossPolls) {
    CKivInput& input = CKivInput::Instance();
    // The input is one shared instance, so its keys are reset first to start from idle.
    input.ResetKeys();
    struct Step {
        bool down;
        int expected;
    };
    // Each step injects the key, polls and checks the result. The key is idle before any press and
    // held while down. It is released after letting go and stays released on the next idle poll,
    // then is held again on a new press.
    const Step steps[] = {{false, CKivInput::kIdle},     {true, CKivInput::kHeld},      {true, CKivInput::kHeld},
                          {false, CKivInput::kReleased}, {false, CKivInput::kReleased}, {true, CKivInput::kHeld}};
    for (const Step& s : steps) {
        Platform::SetInjectedKey('A', s.down);
        input.Poll();
        EXPECT_EQ(s.expected, input.GetKeyState('A'));
    }
    input.ResetKeys();
    EXPECT_EQ(CKivInput::kIdle, input.GetKeyState('A'));
    Platform::ClearInjectedKeys();
}

TEST(KeyState, HangulAndF5NeverChange) {
    CKivInput& input = CKivInput::Instance();
    input.ResetKeys();
    for (int vk : {VK_HANGUL, VK_F5}) {
        Platform::SetInjectedKey(vk, true);
        input.Poll();
        EXPECT_EQ(CKivInput::kIdle, input.GetKeyState(vk)) << vk;
    }
    Platform::ClearInjectedKeys();
}
