#pragma once
// Test hooks of the platform layer, used by tarnwick-driver and the tests:
// a virtual clock that replaces the real one, and injected key states.
#include <cstdint>

namespace Platform {

// Once enabled, timeGetTime/GetTickCount read the virtual clock and Sleep
// advances it instead of blocking. Milliseconds, fractional.
void EnableVirtualClock(bool enabled);
bool IsVirtualClock();
void AdvanceVirtualClock(double milliseconds);
double VirtualClockMs();

// Real-clock milliseconds with sub-millisecond resolution (benchmarks, sound).
double NowMs();

// Whether the real mouse and keyboard reach the game (true by default). The
// test driver turns them off so that only its scripted input counts.
void SetRealInputEnabled(bool enabled);

// A key held down by a test, ORed with the real keyboard. Codes 0..255.
void SetInjectedKey(int virtualKey, bool down);
void ClearInjectedKeys();

}  // namespace Platform
