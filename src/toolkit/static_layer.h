#pragma once

#include "toolkit/drawn_area.h"

#include <FL/Fl_Gl_Window.H>
#include <cstring>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

class PresetColour;

// Everything a piece of a view's static part reads, packed as bytes: equal keys draw equal pictures.
class LayerKey {
  public:
    template <class T> LayerKey& add(const T& value) {
        static_assert(std::is_arithmetic<T>::value, "add scalars one by one, so that no padding is compared");
        const auto* bytes = reinterpret_cast<const unsigned char*>(&value);
        bytes_.insert(bytes_.end(), bytes, bytes + sizeof value);
        return *this;
    }
    LayerKey& add(const PresetColour& colour);
    template <class T, std::size_t n> LayerKey& add(const T (&values)[n]) {
        for (const T& value : values)
            add(value);
        return *this;
    }
    void clear() { bytes_.clear(); }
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
// The static part is made of pieces, declared once when the view is built and drawn in the order
// they were declared. At each frame every piece's key is computed; when the keys of some pieces
// change, only the tiles those pieces covered before and cover now are drawn again, with every
// piece that reaches into them, and copied out. The whole static part is rendered again when the
// view's size or GL context changes (a hidden view loses its context). Without framebuffer objects,
// or with caching switched off, a frame is the full draw: clear, moving part, static pieces in order.
//
// Each piece starts from the view's modelview matrix (pushed and popped around it) and from the
// same colour, normal and line width (white, (0, 0, 1), 1): what the pieces before it leave never
// reaches it, so its picture depends on its key alone.
//
// Software renderers keep a view's back buffer through a buffer swap, so that it still holds the
// previous frame. There only the tiles that the previous frame's moving part covered are copied
// back. The tiles of a piece or of the moving part are found by running it in OpenGL's feedback
// mode. Elsewhere the whole static part is copied at each frame.
class StaticLayer {
  public:
    // Adds to the key everything the piece's draw reads; whether projector mode is on is in every key.
    using KeyInputs = std::function<void(LayerKey&)>;

    StaticLayer() = default;
    StaticLayer(const StaticLayer&) = delete;
    StaticLayer& operator=(const StaticLayer&) = delete;
    ~StaticLayer();

    // Declares a piece, drawn after the pieces declared before it; `name` names it in the key
    // check's reports. Returns its index. A piece that is shown only at times keys whether it is
    // shown and draws nothing while it is not.
    int addPiece(std::string name, KeyInputs key, std::function<void()> draw);
    // A piece that reads nothing that changes.
    int addPiece(std::string name, std::function<void()> draw);

    // One frame of `view`, whose set-up has run and whose context is current. A full draw is: clear,
    // `drawBefore`, the pieces, `drawAfter`; the moving parts come before and after the static part
    // in the order the view draws them. The cached frame copies the static part and then draws
    // `drawBefore` with the state the previous frame left, and `drawAfter` with the current colour,
    // normal and line width that the last piece leaves, as in the full draw.
    void frame(Fl_Gl_Window& view, const std::function<void()>& drawBefore,
               const std::function<void()>& drawAfter = nullptr);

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

    // The key check, for test builds: with a handler set, every cached frame also draws the whole
    // static part afresh and compares it with the kept one. Where they differ, a piece drew a new
    // picture under an unchanged key, which misses an input; the handler is told which pieces may
    // be at fault, and the layer renders the whole static part again at the next frame. Without a
    // handler (the program) nothing is checked.
    using KeyCheckHandler = std::function<void(const std::string& report)>;
    // Returns the handler it replaces.
    static KeyCheckHandler setKeyCheck(KeyCheckHandler handler);

  private:
    struct DrawingState {
        float colour[4];
        float normal[3];
        float lineWidth;
    };
    struct Piece {
        std::string name;
        KeyInputs key;
        std::function<void()> draw;
        LayerKey kept; // the key of the picture kept
        DrawnArea area;
        bool changed = false; // its key changed at this frame
    };
    static void saveState(DrawingState& s);
    static void applyState(const DrawingState& s);
    static void drawPiece(const Piece& piece);

    bool prepareStorage(Fl_Gl_Window& view);
    void releaseStorage();
    void fullDraw(const std::function<void()>& drawBefore, const std::function<void()>& drawAfter);
    void updateKeys();
    void renderAll();
    bool renderChanged();
    std::vector<DrawnArea::Rect> redrawBoxes() const;
    void drawMoving(const std::function<void()>& drawBefore, const std::function<void()>& drawAfter);
    void trace(const std::function<void()>& draw, DrawnArea& area);
    void checkKeys(Fl_Gl_Window& view, unsigned keptFramebuffer);
    std::string staleReport(const DrawnArea& differing);

    std::vector<Piece> pieces_;
    LayerKey computed_; // a piece's key at this frame
    GLContext context_ = nullptr;
    void* tracer_ = nullptr; // the context draws are traced in, for the visual of `context_`
    unsigned colourBuffer_ = 0;
    unsigned depthBuffer_ = 0;
    unsigned checkColour_ = 0; // where the key check keeps the view's back buffer meanwhile
    unsigned checkDepth_ = 0;
    int width_ = 0;
    int height_ = 0;
    bool unusable_ = false; // the copy failed in this context: full draws until the context changes
    bool verified_ = false; // a copy out of this storage succeeded
    bool haveKey_ = false;
    int freshFrames_ = 0; // frames that render the static part whatever its key
    bool keepsBackBuffer_ = false; // the context's renderer leaves the back buffer as drawn
    bool backHoldsFrame_ = false; // the back buffer holds this layer's last frame, moving part in `moved_`
    DrawingState trailing_{}; // what the last piece leaves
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
