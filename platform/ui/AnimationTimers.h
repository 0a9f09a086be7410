#pragma once

namespace tessary {

// Makes the calling thread's animation timers, which Qt makes with its first animation. They
// are thread_local objects, and registering one takes the dynamic loader's lock: made while
// another thread loads a library (the sound module, for one), the first animation waits for
// the whole load. Call it before starting such a load, on the window's thread.
void makeAnimationTimers();

}  // namespace tessary
