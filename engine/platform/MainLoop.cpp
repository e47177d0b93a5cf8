#include "MainLoop.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace Platform {

#ifdef __EMSCRIPTEN__

namespace {

struct LoopStep {
    bool (*step)(void*);
    void* user;
};

void BrowserFrame(void* arg) {
    const LoopStep* loop = static_cast<const LoopStep*>(arg);
    if (!loop->step(loop->user)) emscripten_cancel_main_loop();
}

}  // namespace

void RunMainLoop(bool (*step)(void* user), void* user) {
    static LoopStep loop;  // lives as long as the page
    loop = LoopStep{step, user};
    // 0 frames a second: the browser's display refresh paces the calls.
    emscripten_set_main_loop_arg(&BrowserFrame, &loop, 0, 1);
}

#else

void RunMainLoop(bool (*step)(void* user), void* user) {
    while (step(user)) {
    }
}

#endif

}  // namespace Platform
