#pragma once

#include "support/gl_probe.h"

#include <FL/Fl_Gl_Window.H>
#include <FL/Fl_Window.H>
#include <FL/gl.h>
#include <functional>
#include <memory>
#include <gtest/gtest.h>
#include <vector>

// A bare view for drawing shapes: unlit, so colours arrive as given, with an orthographic window
// onto model coordinates (left, right, bottom, top) and depth from -10 to 10.
class ProbeView : public Fl_Gl_Window {
  public:
    ProbeView(int w, int h, double left, double right, double bottom, double top)
        : Fl_Gl_Window(0, 0, w, h), left_(left), right_(right), bottom_(bottom), top_(top) {}

    void draw() override {
        glDisable(GL_LIGHTING);
        glEnable(GL_DEPTH_TEST);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(left_, right_, bottom_, top_, -10, 10);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glLineWidth(1);
        glColor3f(1, 1, 1);
        if (scene) scene();
    }

    // Pixel column and row (from the top) of a model point.
    int column(double x) const { return static_cast<int>((x - left_) / (right_ - left_) * w()); }
    int row(double y) const { return static_cast<int>((top_ - y) / (top_ - bottom_) * h()); }

    struct Vertex {
        double x, y, z;
    };

    // The vertices of the one line strip that `scene` draws, caught in feedback mode and mapped
    // back to model coordinates.
    std::vector<Vertex> lineStripOf(const std::function<void()>& draw) {
        make_current();
        std::vector<GLfloat> buffer(1 << 16);
        glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), GL_3D, buffer.data());
        glRenderMode(GL_FEEDBACK);
        const auto saved = scene;
        scene = draw;
        this->draw();
        scene = saved;
        const int used = glRenderMode(GL_RENDER);
        std::vector<Vertex> strip;
        auto vertexAt = [&](int i) {
            return Vertex{left_ + buffer[i] / w() * (right_ - left_),
                          bottom_ + buffer[i + 1] / h() * (top_ - bottom_), -10 * (2 * buffer[i + 2] - 1)};
        };
        for (int i = 0; i < used;) {
            const GLfloat token = buffer[i];
            if (token == GL_LINE_RESET_TOKEN || token == GL_LINE_TOKEN) {
                if (strip.empty()) strip.push_back(vertexAt(i + 1));
                strip.push_back(vertexAt(i + 4));
                i += 7;
            } else if (token == GL_POINT_TOKEN) {
                strip.push_back(vertexAt(i + 1));
                i += 4;
            } else {
                ADD_FAILURE() << "unexpected feedback token " << token;
                break;
            }
        }
        return strip;
    }

    std::function<void()> scene;

  private:
    double left_, right_, bottom_, top_;
};

// One shown window holding a probe view onto the given model rectangle.
struct Probe {
    Probe(int w, int h, double left, double right, double bottom, double top)
        : window(new Fl_Window(w, h)), view(new ProbeView(w, h, left, right, bottom, top)) {
        window->end();
        showAndWait(window.get());
    }
    ~Probe() { window->hide(); }

    Pixels render(std::function<void()> scene) {
        view->scene = std::move(scene);
        return renderView(*view);
    }

    std::unique_ptr<Fl_Window> window;
    ProbeView* view; // owned by the window
};
