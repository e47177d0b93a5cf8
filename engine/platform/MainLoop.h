#pragma once
// Who drives the frames. On the desktop the program owns the loop; in the
// browser the page does, calling back once per displayed frame, and the
// program must return to it between frames.

namespace Platform {

// Calls step(user) until it returns false. On the desktop it calls it back to
// back and returns when step returns false. In the browser each browser frame
// calls step once and this never returns: the page keeps running until it is
// closed, and a false from step only stops the calls.
void RunMainLoop(bool (*step)(void* user), void* user);

}  // namespace Platform
