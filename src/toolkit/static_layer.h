#pragma once

#include "toolkit/drawn_area.h"

#include <FL/Fl_Gl_Window.H>
#include <cstring>
#include <functional>
#include <type_traits>
#include <vector>

class PresetColour;

// Everything a view's static part reads, packed as bytes: equal keys draw equal pictures.
class LayerKey {
  public:
    template <class T> LayerKey& add(const T& value) {
        static_assert(std::is_arithmetic<T>::value, "add scalars one by one, so that no padding is compared");
        const auto* bytes = reinterpret_cast<const unsigned char*>(&value);
        bytes_.insert(bytes_.end(), bytes, bytes + sizeof value);
        return *this;
    }
    LayerKey& add(const PresetColour& colour);
    bool operator==(const LayerKey& other) const { return bytes_ == other.bytes_; }
    bool operator!=(const LayerKey& other) const { return !(*this == other); }

  private:
    std::vector<unsigned char> bytes_;
};

// The part of a view's picture that does not move, kept in an offscreen framebuffer (colour and
// depth) of the view's GL context and copied into the view at each frame before the moving part is
// drawn over it. It is rendered in the view itself and copied out, so its pixels are those of a
// full draw. Software renderers draw the apparatus, dials and texts of a scene in milliseconds;
// copying them costs a fraction of that.
//
// The static part is rendered again whenever its key, the view's size or the view's GL context
// changes (a hidden view loses its context). Without framebuffer objects, or with caching switched
// off, a frame is the full draw: clear, moving part, static part.
//
// Software renderers keep a view's back buffer through a buffer swap, so that it still holds the
// previous frame. There only the tiles that the previous frame's moving part covered are copied
// back; the moving part's tiles are found by running it once in OpenGL's feedback mode. Elsewhere
// the whole static part is copied at each frame.
class StaticLayer {
  public:
    StaticLayer() = default;
    StaticLayer(const StaticLayer&) = delete;
    StaticLayer& operator=(const StaticLayer&) = delete;
    ~StaticLayer();

    // One frame of `view`, whose set-up has run and whose context is current. A full draw is: clear,
    // `drawBefore`, `drawStatic`, `drawAfter`; the moving parts come before and after the static
    // part in the order the view draws them. The cached frame copies the static part and then draws
    // `drawBefore` with the state the previous frame left, and `drawAfter` with the current colour,
    // normal and line width that the static part leaves, as in the full draw.
    void frame(Fl_Gl_Window& view, LayerKey key, const std::function<void()>& drawBefore,
               const std::function<void()>& drawStatic, const std::function<void()>& drawAfter = nullptr);

    // Renders the static part again at the next frame.
    void invalidate() { haveKey_ = false; }

    // Times the static part was rendered offscreen.
    int renders() const { return renders_; }
    // Whether the last frame copied the static part from the offscreen buffer.
    bool lastFrameCached() const { return lastCached_; }

    // Tiles copied back by the last frame; the whole view when it copied everything.
    const DrawnArea& lastRestored() const { return restored_; }

    // Process-wide switch; off makes every view draw in full (for comparisons and benchmarks).
    static void setEnabled(bool on);
    static bool enabled();
    // Process-wide switch; off copies the whole static part at every frame, as where the renderer
    // does not keep the back buffer.
    static void setPartialCopies(bool on);

  private:
    struct TrailingState {
        float colour[4];
        float normal[3];
        float lineWidth;
    };
    static void saveState(TrailingState& s);
    static void applyState(const TrailingState& s);

    bool prepareStorage(Fl_Gl_Window& view);
    void releaseStorage();
    void fullDraw(const std::function<void()>& drawBefore, const std::function<void()>& drawStatic,
                  const std::function<void()>& drawAfter);
    void drawMoving(const std::function<void()>& drawBefore, const std::function<void()>& drawAfter);
    void traceMoving(const std::function<void()>& drawBefore, const std::function<void()>& drawAfter);

    GLContext context_ = nullptr;
    unsigned colourBuffer_ = 0;
    unsigned depthBuffer_ = 0;
    int width_ = 0;
    int height_ = 0;
    bool unusable_ = false; // the copy failed in this context: full draws until the context changes
    bool keepsBackBuffer_ = false; // the context's renderer leaves the back buffer as drawn
    bool backHoldsFrame_ = false; // the back buffer holds this layer's last frame, moving part in `moved_`
    DrawnArea moved_;
    DrawnArea restored_;
    std::vector<float> feedback_;
    bool verified_ = false; // a copy out of this storage succeeded
    bool haveKey_ = false;
    int freshFrames_ = 0; // frames that render the static part whatever its key
    LayerKey key_;
    TrailingState trailing_{};
    int renders_ = 0;
    bool lastCached_ = false;
};
