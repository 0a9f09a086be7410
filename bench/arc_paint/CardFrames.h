#pragma once

// The whole player card (arc, texts, flags, buttons) painted by the real screen, beside a bare
// arc control of the same size, in one process whose device pixel ratio is set from outside.

namespace tessary::bench {

struct CardFrameTimes {
    double firstFrameMs = 0;    // the first whole frame of the process: every text laid out
    double newCardFrameMs = 0;  // median first whole frame after a swipe brought a new card
    double cardFrameMs = 0;     // median whole frame during a bounce (frames are CPU time)
    double arcFrameMs = 0;      // median whole frame of the bare arc control, same size, same bends
    double swipeCpuMs = 0;      // median CPU per card: press, drag, release, the bounce's frames
    int cards = 0;
};

// Runs in a QApplication; `cards` swipes.
CardFrameTimes measureCardFrames(int cards);

}  // namespace tessary::bench
