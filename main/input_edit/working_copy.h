#pragma once

#include "main/data/input_data_set.h"
#include "main/data/input_display_settings.h"

#include <functional>
#include <string>

namespace varnel {

/// What the lists and pages of one Edit input window share.
struct WorkingCopy {
    const Database& Chemistry;
    /// The lists write into this at once; the pages are asked for their values when the user accepts.
    InputDataSet Input;
    InputDisplaySettings Display;
    /// Called when the user has chosen a unit in the list of components of this type.
    std::function<void(const InputDisplaySettings& chosen, ComponentType listType)> OnUnitChosen;
    /// Called when a typed text was refused and the old value put back. `back` returns the user to that value once
    /// the refusal has been read.
    std::function<void(const std::string& refusal, std::function<void()> back)> OnRefused;
};

} // namespace varnel
