#pragma once
// The C heap's set-up for the engine's threads. Pictures are decoded on a
// worker thread and their memory freed on the main thread, which then makes
// textures of about the same sizes. With glibc's default of one heap per
// thread the freed picture memory stays in the worker's heap, unused by the
// main thread (peak 209 MiB over the benchmark's play-through); with one heap
// for all threads it is used again (187 MiB), and fresh pages are touched
// less often at scene switches. Call before any thread starts. Does nothing
// where the C library is not glibc.
namespace Platform {
void UseOneHeapForAllThreads();
// Hands the heap's free pages back to the system. glibc keeps them, and
// after a scene switch up to 20 MiB of them lie between the new scene's
// textures (the old scene's pictures and the decoded copies of the new):
// called once each switch, the process's peak drops by about 8 MiB, for
// about 5 ms more at the largest switch, where the pages are touched again.
void ReturnFreeHeap();
}  // namespace Platform
