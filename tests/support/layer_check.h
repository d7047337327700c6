#pragma once

#include "support/gl_probe.h"
#include "toolkit/static_layer.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

// Pixels that differ between two pictures of the same size.
int differingPixels(const Pixels& a, const Pixels& b);

// One state of a view: a name for messages and the changes that put the view into it. A state sets
// absolute values, so that it can be applied twice.
struct ViewState {
    std::string name;
    std::function<void()> apply;
};

// Draws `view` through `states` twice, in full and with its static layer, after one frame of the
// first state in each way, and expects every frame to be the same pixel for pixel. The static part
// is expected to be rendered `expectedRenders` times in the cached pass (warm-up included), so that
// a layer that copies a stale picture and one that never copies both fail.
template <class View>
void expectCachedFramesMatchFullDraws(View& view, const std::vector<ViewState>& states, int expectedRenders) {
    std::vector<Pixels> full, cached;
    StaticLayer::setEnabled(false);
    states.front().apply();
    renderView(view);
    for (const ViewState& s : states) {
        s.apply();
        full.push_back(renderView(view));
    }
    StaticLayer::setEnabled(true);
    view.staticLayer.invalidate();
    const int before = view.staticLayer.staticDraws();
    states.front().apply();
    renderView(view);
    for (const ViewState& s : states) {
        s.apply();
        cached.push_back(renderView(view));
        EXPECT_TRUE(view.staticLayer.lastFrameCached()) << s.name;
    }
    for (std::size_t i = 0; i < states.size(); ++i) {
        const int differing = differingPixels(full[i], cached[i]);
        EXPECT_EQ(differing, 0) << states[i].name << ": the cached frame differs from the full draw";
        if (differing) {
            savePpm(full[i], ("layer-full-" + std::to_string(i) + ".ppm").c_str());
            savePpm(cached[i], ("layer-cached-" + std::to_string(i) + ".ppm").c_str());
        }
    }
    EXPECT_EQ(view.staticLayer.staticDraws() - before, expectedRenders) << "renders of the static part";
}
