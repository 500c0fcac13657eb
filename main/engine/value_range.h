#pragma once

#include "main/engine/calculation.h"

#include <optional>

namespace varnel::engine {

/// Results are shown and saved as doubles, so nothing larger may go into a calculation or come out of it.
inline constexpr long double LargestValue = 1e300L;

/// The first quantity of the tables that is beyond LargestValue or no number, as in "the activity of CaCl". Closed
/// balances do not rule that out: the Davies equation, for one, grows without bound with the ionic strength.
std::optional<std::string> FindValueOutOfRange(const Calculation& calculation);

} // namespace varnel::engine
