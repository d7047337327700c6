#pragma once

#include "bb84/bb84_model.h"

#include <memory>

class Fl_Widget;

// Gives a BB84 view the model of the BB84 window it is built in, found through the toolkit's parent
// as the view is constructed. A view built anywhere else gets a blank model of its own.
class ViewModel {
    std::unique_ptr<Bb84Model> own_;

  public:
    explicit ViewModel(const Fl_Widget* view);

    Bb84Model& model;
};
