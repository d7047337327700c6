/*
 * Binds a view to its model once, at construction.
 */
#include "bb84/view_model.h"

#include "bb84/bb84_window.h"

namespace {

Bb84Model& modelFor(const Fl_Widget* view, std::unique_ptr<Bb84Model>& own) {
    if (auto* window = dynamic_cast<Bb84Window*>(view->window())) return window->model;
    own = std::make_unique<Bb84Model>();
    return *own;
}

} // namespace

// own_ must stay declared before model, since modelFor assigns it while model is initialised.
ViewModel::ViewModel(const Fl_Widget* view) : model(modelFor(view, own_)) {}
