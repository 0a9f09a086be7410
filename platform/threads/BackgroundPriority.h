#pragma once

namespace tessary {

// Lowers the calling thread's scheduling priority, and that of the threads it starts later,
// so that on a busy machine the window's thread runs first and stays responsive while reading,
// downloading and converting go on in the background.
void lowerCurrentThreadPriority();

}  // namespace tessary
