#pragma once

#include <limits>
#include <optional>
#include <string>

namespace varnel {

/// The span of the values that an axis has to show.
struct ValueSpan {
    double Min = std::numeric_limits<double>::infinity();
    double MinPositive = Min;
    double Max = -Min;

    void Include(double value);
};

/// The ends of an axis, with their labels. On a logarithmic axis both are the logarithms.
struct AxisRange {
    bool Logarithmic = false;
    long double Min = 0;
    long double Max = 0;
    std::string MinLabel = "?";
    std::string MaxLabel = "?";

    /// Where a value lies, from 0 at the lower end to 1 at the upper; nothing for a value that the axis cannot show.
    std::optional<double> Position(double value) const;

    bool operator==(const AxisRange&) const = default;
};

/// Round ends around the span, which their labels of two digits state exactly. A logarithmic axis leaves out what is
/// not positive. The labels are "?" while there is nothing to show.
AxisRange RoundTitrAxisRange(const ValueSpan& span, bool logarithmic);

} // namespace varnel
