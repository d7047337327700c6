#pragma once

#include "bb84/bb84_protocol.h"

// A BB84 run host that draws nothing and never stops the photons: whole runs by the thousand, without a
// display.
class QuietBb84Host : public RunHost {
  public:
    void frame(unsigned) override {}
    void requestRedraw(unsigned) override {}
    bool runMustEnd() override { return false; }
    double speed() override { return 1.0; }
    void waitForMotion() override {}
};
