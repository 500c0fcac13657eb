#pragma once

#include "common/text/message.h"
#include "main/data/input_data_set.h"

#include <optional>

namespace varnel {

/// Lines that each end in CR LF.
struct InputProblems {
    std::string Errors;   ///< what cannot be calculated
    std::string Warnings; ///< values that a calculation will ignore

    bool Any() const { return !Errors.empty() || !Warnings.empty(); }
};

InputProblems CheckInputConsistency(const Database& database, const InputDataSet& input);

/// A number beyond what its field holds (1E400 in one of double precision, 1E5000 in any), typed or read from a file,
/// is kept as infinity: the calculation can do nothing with it. One text for each field that holds one, or NaN.
std::vector<std::string> ListValuesBeyondRange(const Database& database, const InputDataSet& input);
/// Organic complexation is included, but its model code is none of the four models.
std::optional<std::string> UnknownModelProblem(const InputDataSet& input);

/// A box for the errors and one for the warnings, as far as there are any. `place` is "in file <path>" or the like.
std::vector<Message> InputProblemMessages(std::string_view place, const InputProblems& problems);

/// The refusal of an input in which these solids hold no component with a given total.
Message FixedBySolidsError(const std::vector<std::string>& solidNames);

} // namespace varnel
