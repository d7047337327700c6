#include "toolkit/static_layer.h"

#include "toolkit/preset_colour.h"

#include <FL/gl.h>
#include <GL/glext.h>
#include <GL/glx.h>
#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

// Framebuffer-object entry points, looked up once; the same for every context of the driver.
struct FramebufferCalls {
    PFNGLGENFRAMEBUFFERSPROC genFramebuffers = nullptr;
    PFNGLDELETEFRAMEBUFFERSPROC deleteFramebuffers = nullptr;
    PFNGLBINDFRAMEBUFFERPROC bindFramebuffer = nullptr;
    PFNGLFRAMEBUFFERRENDERBUFFERPROC framebufferRenderbuffer = nullptr;
    PFNGLCHECKFRAMEBUFFERSTATUSPROC checkFramebufferStatus = nullptr;
    PFNGLGENRENDERBUFFERSPROC genRenderbuffers = nullptr;
    PFNGLDELETERENDERBUFFERSPROC deleteRenderbuffers = nullptr;
    PFNGLBINDRENDERBUFFERPROC bindRenderbuffer = nullptr;
    PFNGLRENDERBUFFERSTORAGEPROC renderbufferStorage = nullptr;
    PFNGLBLITFRAMEBUFFERPROC blitFramebuffer = nullptr;
    bool complete = false;
};

template <class F> void lookUp(F& f, const char* name) {
    f = reinterpret_cast<F>(glXGetProcAddressARB(reinterpret_cast<const GLubyte*>(name)));
}

const FramebufferCalls& framebufferCalls() {
    static FramebufferCalls calls = [] {
        FramebufferCalls c;
        lookUp(c.genFramebuffers, "glGenFramebuffers");
        lookUp(c.deleteFramebuffers, "glDeleteFramebuffers");
        lookUp(c.bindFramebuffer, "glBindFramebuffer");
        lookUp(c.framebufferRenderbuffer, "glFramebufferRenderbuffer");
        lookUp(c.checkFramebufferStatus, "glCheckFramebufferStatus");
        lookUp(c.genRenderbuffers, "glGenRenderbuffers");
        lookUp(c.deleteRenderbuffers, "glDeleteRenderbuffers");
        lookUp(c.bindRenderbuffer, "glBindRenderbuffer");
        lookUp(c.renderbufferStorage, "glRenderbufferStorage");
        lookUp(c.blitFramebuffer, "glBlitFramebuffer");
        c.complete = c.genFramebuffers && c.deleteFramebuffers && c.bindFramebuffer && c.framebufferRenderbuffer &&
                     c.checkFramebufferStatus && c.genRenderbuffers && c.deleteRenderbuffers && c.bindRenderbuffer &&
                     c.renderbufferStorage && c.blitFramebuffer;
        return c;
    }();
    return calls;
}

// Whether the current context offers framebuffer objects with blits: OpenGL 3.0, or the extension.
// An entry point found by name says nothing about the context, so the version is asked.
bool contextHasFramebuffers() {
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    if (!version) return false;
    if (std::atoi(version) >= 3) return true;
    const char* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    return extensions && std::strstr(extensions, "GL_ARB_framebuffer_object");
}

// The depth format of the view's own buffer: a depth copy needs the same format on both sides.
GLenum windowDepthFormat() {
    GLint depth = 0, stencil = 0;
    glGetIntegerv(GL_DEPTH_BITS, &depth);
    glGetIntegerv(GL_STENCIL_BITS, &stencil);
    if (depth == 24 && stencil == 8) return GL_DEPTH24_STENCIL8;
    if (depth == 24) return GL_DEPTH_COMPONENT24;
    if (depth == 16) return GL_DEPTH_COMPONENT16;
    if (depth == 32) return GL_DEPTH_COMPONENT32;
    return 0;
}

void clearErrors() {
    for (int i = 0; i < 16 && glGetError() != GL_NO_ERROR; ++i) {
    }
}

// Renderbuffers live in the share group of the toolkit's contexts, which outlives a hidden view's
// context. Those of a lost context or of a destroyed layer are deleted at the next frame of any
// layer; names that a live layer holds are left alone (they can only be a reused name of a newer
// share group).
std::vector<unsigned> orphans;
std::vector<unsigned> held;

void hold(unsigned name) {
    if (name) held.push_back(name);
}

void orphan(unsigned name) {
    if (!name) return;
    auto it = std::find(held.begin(), held.end(), name);
    if (it != held.end()) held.erase(it);
    orphans.push_back(name);
}

void deleteOrphans(const FramebufferCalls& gl) {
    for (unsigned name : orphans)
        if (std::find(held.begin(), held.end(), name) == held.end()) gl.deleteRenderbuffers(1, &name);
    orphans.clear();
}

bool cachingOn = true;

} // namespace

LayerKey& LayerKey::add(const PresetColour& colour) {
    return add(colour.red()).add(colour.green()).add(colour.blue());
}

void StaticLayer::setEnabled(bool on) {
    cachingOn = on;
}

bool StaticLayer::enabled() {
    return cachingOn;
}

StaticLayer::~StaticLayer() {
    releaseStorage();
}

void StaticLayer::releaseStorage() {
    orphan(colourBuffer_);
    orphan(depthBuffer_);
    colourBuffer_ = depthBuffer_ = 0;
    width_ = height_ = 0;
    haveKey_ = false;
    verified_ = false;
}

void StaticLayer::saveState(TrailingState& s) {
    glGetFloatv(GL_CURRENT_COLOR, s.colour);
    glGetFloatv(GL_CURRENT_NORMAL, s.normal);
    glGetFloatv(GL_LINE_WIDTH, &s.lineWidth);
}

void StaticLayer::applyState(const TrailingState& s) {
    glColor4fv(s.colour);
    glNormal3fv(s.normal);
    glLineWidth(s.lineWidth);
}

void StaticLayer::fullDraw(const std::function<void()>& drawBefore, const std::function<void()>& drawStatic,
                           const std::function<void()>& drawAfter) {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    drawBefore();
    drawStatic();
    if (drawAfter) drawAfter();
    lastCached_ = false;
}

// Makes sure the renderbuffers belong to the view's current context and have its size.
bool StaticLayer::prepareStorage(Fl_Gl_Window& view) {
    const FramebufferCalls& gl = framebufferCalls();
    // A context the toolkit made since the last frame has none of the old buffers.
    if (view.context() != context_ || !view.context_valid()) {
        releaseStorage();
        context_ = view.context();
        unusable_ = !gl.complete || !contextHasFramebuffers();
        view.context_valid(1);
    }
    if (!orphans.empty() && gl.complete) deleteOrphans(gl);
    if (unusable_) return false;

    const int w = view.pixel_w(), h = view.pixel_h();
    if (colourBuffer_ && w == width_ && h == height_) return true;
    if (w <= 0 || h <= 0) return false;
    const GLenum depthFormat = windowDepthFormat();
    if (!depthFormat) {
        unusable_ = true;
        return false;
    }
    if (!colourBuffer_) {
        gl.genRenderbuffers(1, &colourBuffer_);
        gl.genRenderbuffers(1, &depthBuffer_);
        hold(colourBuffer_);
        hold(depthBuffer_);
    }
    gl.bindRenderbuffer(GL_RENDERBUFFER, colourBuffer_);
    gl.renderbufferStorage(GL_RENDERBUFFER, GL_RGB8, w, h);
    gl.bindRenderbuffer(GL_RENDERBUFFER, depthBuffer_);
    gl.renderbufferStorage(GL_RENDERBUFFER, depthFormat, w, h);
    gl.bindRenderbuffer(GL_RENDERBUFFER, 0);
    width_ = w;
    height_ = h;
    haveKey_ = false;
    verified_ = false;
    // The window system may hand the view's buffers their new size a frame late.
    freshFrames_ = 2;
    return true;
}

void StaticLayer::frame(Fl_Gl_Window& view, LayerKey key, const std::function<void()>& drawBefore,
                        const std::function<void()>& drawStatic, const std::function<void()>& drawAfter) {
    if (!cachingOn || !prepareStorage(view)) {
        fullDraw(drawBefore, drawStatic, drawAfter);
        return;
    }
    const FramebufferCalls& gl = framebufferCalls();
    if (!verified_) clearErrors();

    // A framebuffer object is not kept between frames: one left in a lost context would keep the
    // renderbuffers alive.
    GLuint framebuffer = 0;
    gl.genFramebuffers(1, &framebuffer);
    gl.bindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    gl.framebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colourBuffer_);
    gl.framebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthBuffer_);

    if (!verified_ && gl.checkFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        gl.bindFramebuffer(GL_FRAMEBUFFER, 0);
        gl.deleteFramebuffers(1, &framebuffer);
        unusable_ = true;
        fullDraw(drawBefore, drawStatic, drawAfter);
        return;
    }

    gl.bindFramebuffer(GL_FRAMEBUFFER, 0);
    const bool render = !haveKey_ || key != key_ || freshFrames_ > 0;
    if (freshFrames_ > 0) --freshFrames_;
    if (render) {
        // The static part is rendered in the view itself, where the rasterizer lays out pixels
        // exactly as in a full draw, and then kept. `drawBefore` must find the state the previous
        // frame left, not the static part's.
        TrailingState before;
        saveState(before);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        drawStatic();
        saveState(trailing_);
        applyState(before);
        key_ = std::move(key);
        haveKey_ = true;
        ++renders_;
        gl.bindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer);
    } else {
        gl.bindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    }
    gl.blitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT,
                       GL_NEAREST);
    gl.bindFramebuffer(GL_FRAMEBUFFER, 0);
    gl.deleteFramebuffers(1, &framebuffer);

    // The first copies of new storage are checked: a depth format the driver will not copy gives
    // full draws instead of a wrong picture.
    if (!verified_) {
        if (glGetError() != GL_NO_ERROR) {
            unusable_ = true;
            fullDraw(drawBefore, drawStatic, drawAfter);
            return;
        }
        verified_ = !render;
    }

    drawBefore();
    applyState(trailing_);
    if (drawAfter) drawAfter();
    lastCached_ = true;
}
