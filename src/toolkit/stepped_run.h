#pragma once

// What a demonstration's run asks of its surroundings at every frame and at the end of each of its
// steps. The runs themselves (the Bell trials, the teleportation sequence, the BB84 protocol) are
// plain C++: the window supplies the real surroundings, the tests their own.
template <class Step> class SteppedRunHost {
  public:
    // True once the run must end: its window is gone, or "Return" is held (for the runs that heed it).
    virtual bool runMustEnd() = 0;
    // A step of the run has reached its end, before the next one begins. True when the run was held
    // there (a stepped run); the run then asks runMustEnd() again before it goes on. Without stepping
    // it returns false at once, and the run goes on exactly as without the call.
    virtual bool stepFinished(const Step& step) {
        (void)step;
        return false;
    }

  protected:
    ~SteppedRunHost() = default;
};
