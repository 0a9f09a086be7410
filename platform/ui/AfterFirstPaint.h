#pragma once

#include <functional>

class QObject;
class QWidget;

namespace tessary {

// Runs `action` on the turn of the event loop that follows the first paint of `window`, for
// work that should not hold up the window's first appearance; at the latest after
// `fallbackMs`, so that a window that is never painted (never exposed) does not hold it up
// forever. Nothing runs if `context` is gone by then.
void runAfterFirstPaint(QWidget* window, QObject* context, std::function<void()> action, int fallbackMs = 200);

}  // namespace tessary
