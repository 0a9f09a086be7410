#pragma once

class QThread;

namespace tessary {

// Starts `thread` and moves it off the calling thread's core at once, when the process may use
// more than one; from there it may move like any thread. Some kernels keep a new thread on its
// starter's core even while another core is idle, to keep work on few cores: the two then take
// turns instead of running side by side, which at start-up holds both the window's thread and
// the worker back. Every thread of ours starts this way.
void startOnAnotherCore(QThread& thread);

}  // namespace tessary
