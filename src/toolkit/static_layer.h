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

// A piece of a view's static part: what it reads, and how it is drawn. A piece starts from the
// modelview matrix the view set up and from the colour, normal and line width that the pieces before
// it leave; it must set any other state it reads.
struct StaticPiece {
    LayerKey key;
    std::function<void()> draw;
    // The piece sets the colour, normal and line width it draws with, so that what the pieces before
    // it leave does not change its picture.
    bool setsOwnState = false;
};

// The part of a view's picture that does not move, kept in an offscreen framebuffer (colour and
// depth) of the view's GL context and copied into the view at each frame before the moving part is
// drawn over it. It is rendered in the view itself and copied out, so its pixels are those of a
// full draw. Software renderers draw the apparatus, dials and texts of a scene in milliseconds;
// copying them costs a fraction of that.
//
// The static part is made of pieces. When the keys of some pieces change, only the tiles those
// pieces covered before and cover now are drawn again, with every piece that reaches into them, and
// copied out. The whole static part is rendered again when the view's size or GL context changes (a
// hidden view loses its context) or the number of pieces changes. Without framebuffer objects, or
// with caching switched off, a frame is the full draw: clear, moving part, static pieces in order.
//
// Software renderers keep a view's back buffer through a buffer swap, so that it still holds the
// previous frame. There only the tiles that the previous frame's moving part covered are copied
// back. The tiles of a piece or of the moving part are found by running it in OpenGL's feedback
// mode. Elsewhere the whole static part is copied at each frame.
class StaticLayer {
  public:
    StaticLayer() = default;
    StaticLayer(const StaticLayer&) = delete;
    StaticLayer& operator=(const StaticLayer&) = delete;
    ~StaticLayer();

    // One frame of `view`, whose set-up has run and whose context is current. A full draw is: clear,
    // `drawBefore`, the pieces, `drawAfter`; the moving parts come before and after the static part
    // in the order the view draws them. The cached frame copies the static part and then draws
    // `drawBefore` with the state the previous frame left, and `drawAfter` with the current colour,
    // normal and line width that the static part leaves, as in the full draw.
    void frame(Fl_Gl_Window& view, std::vector<StaticPiece> pieces, const std::function<void()>& drawBefore,
               const std::function<void()>& drawAfter = nullptr);
    // The same with a static part of one piece.
    void frame(Fl_Gl_Window& view, LayerKey key, const std::function<void()>& drawBefore,
               const std::function<void()>& drawStatic, const std::function<void()>& drawAfter = nullptr);

    // Renders the whole static part again at the next frame.
    void invalidate() { haveKey_ = false; }

    // Times the whole static part was rendered offscreen.
    int renders() const { return renders_; }
    // Times changed pieces were drawn again without the rest.
    int pieceRenders() const { return pieceRenders_; }
    // Times the static part was drawn again, wholly or in part.
    int staticDraws() const { return renders_ + pieceRenders_; }
    // Whether the last frame copied the static part from the offscreen buffer.
    bool lastFrameCached() const { return lastCached_; }
    // Whether the last frame reused the back buffer, copying back only what moved.
    bool lastFrameReusedBackBuffer() const { return lastReused_; }
    // Tiles the last frame drew again or copied back; the whole view when it rendered or copied everything.
    const DrawnArea& lastRestored() const { return restored_; }

    // Process-wide switch; off makes every view draw in full (for comparisons and benchmarks).
    static void setEnabled(bool on);
    static bool enabled();
    // Whether a draw is being traced, in a context of the layers' own that may not share the views'
    // display lists: shapes kept in lists are drawn directly meanwhile.
    static bool tracing();
    // Process-wide switch; off copies the whole static part at every frame, as where the renderer
    // does not keep the back buffer.
    static void setPartialCopies(bool on);

  private:
    struct TrailingState {
        float colour[4];
        float normal[3];
        float lineWidth;
        bool operator==(const TrailingState& o) const;
    };
    struct PieceRecord {
        LayerKey key;
        TrailingState entry; // the state the pieces before it leave
        DrawnArea area;
    };
    static void saveState(TrailingState& s);
    static void applyState(const TrailingState& s);

    bool prepareStorage(Fl_Gl_Window& view);
    void releaseStorage();
    void fullDraw(const std::vector<StaticPiece>& pieces, const std::function<void()>& drawBefore,
                  const std::function<void()>& drawAfter);
    void renderAll(std::vector<StaticPiece>& pieces);
    bool renderChanged(std::vector<StaticPiece>& pieces);
    std::vector<DrawnArea::Rect> redrawBoxes() const;
    void drawMoving(const std::function<void()>& drawBefore, const std::function<void()>& drawAfter);
    void trace(const std::function<void()>& draw, DrawnArea& area);

    GLContext context_ = nullptr;
    void* tracer_ = nullptr; // the context draws are traced in, for the visual of `context_`
    unsigned colourBuffer_ = 0;
    unsigned depthBuffer_ = 0;
    int width_ = 0;
    int height_ = 0;
    bool unusable_ = false; // the copy failed in this context: full draws until the context changes
    bool verified_ = false; // a copy out of this storage succeeded
    bool haveKey_ = false;
    int freshFrames_ = 0; // frames that render the static part whatever its key
    bool keepsBackBuffer_ = false; // the context's renderer leaves the back buffer as drawn
    bool backHoldsFrame_ = false; // the back buffer holds this layer's last frame, moving part in `moved_`
    std::vector<PieceRecord> pieces_;
    TrailingState trailing_{};
    DrawnArea moved_;
    DrawnArea redrawn_; // tiles drawn again this frame
    std::vector<DrawnArea::Rect> redrawBoxes_; // the boxes they were drawn in
    DrawnArea restored_;
    std::vector<float> feedback_;
    int renders_ = 0;
    int pieceRenders_ = 0;
    bool lastCached_ = false;
    bool lastReused_ = false;
};
