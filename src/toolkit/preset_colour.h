#pragma once

// A colour of a 3D view that changes while the program runs: three float components and the
// index last given to setPreset.
class PresetColour {
  public:
    void setRed() { set(1, 0, 0); }
    void setCyan() { set(0, 1, 1); }
    void setYellow() { set(1, 1, 0); }
    void setGreen() { set(0, 1, 0); }
    void setMagenta() { set(1, 0, 1); }
    void setBrown() { set(0.6f, 0.3f, 0); }
    void setBlue() { set(0, 0, 1); }
    void setBlack() { set(0, 0, 0); }
    void setGrey() { set(0.4f, 0.4f, 0.4f); }
    void setWhite() { set(1, 1, 1); }
    void setOrange() { set(1, 0.75f, 0); }

    // 0 red, 1 cyan, 2 yellow, 3 green, 4 magenta, 5 brown, 6 blue, 7 black, 8 grey, 9 white;
    // any other index is stored but leaves the colour as it was.
    void setPreset(int index);

    float red() const { return red_; }
    float green() const { return green_; }
    float blue() const { return blue_; }
    int preset() const { return preset_; }

  private:
    void set(float r, float g, float b) {
        red_ = r;
        green_ = g;
        blue_ = b;
    }

    float red_ = 1;
    float green_ = 1;
    float blue_ = 1;
    int preset_ = 9;
};
