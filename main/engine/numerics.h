#pragma once

#include <cmath>
#include <numbers>
#include <optional>
#include <vector>

namespace varnel::engine {

inline constexpr long double Ln10 = std::numbers::ln10_v<long double>;

/// The relative error that rounding can leave in a sum of some thousands of concentrations.
inline constexpr long double RoundingNoise = 1e-16L;

inline long double Pow10(long double exponent) {
    return std::exp(exponent * Ln10);
}

/// By repeated squaring: for stoichiometric coefficients, many times faster than logarithms.
inline long double IntegerPower(long double base, int exponent) {
    long double power = exponent % 2 != 0 ? base : 1;
    for (int rest = exponent / 2; rest != 0; rest /= 2) {
        base *= base;
        if (rest % 2 != 0)
            power *= base;
    }
    return exponent < 0 ? 1 / power : power;
}

/// Whether a and b differ by at most the factor `criterion`. Against 0, the other's size is held to criterion − 1.
bool IsRelativelyEqual(long double a, long double b, long double criterion);

using Vector = std::vector<long double>;

long double Dot(const Vector& a, const Vector& b);
/// Not a number when an element is none.
long double LargestMagnitude(const Vector& values);

class Matrix {
public:
    Matrix() = default;
    Matrix(int rows, int columns) : rows_(rows), columns_(columns), cells_(static_cast<std::size_t>(rows) * columns) {}

    int Rows() const { return rows_; }
    int Columns() const { return columns_; }
    long double& operator()(int row, int column) { return cells_[row * columns_ + column]; }
    long double operator()(int row, int column) const { return cells_[row * columns_ + column]; }

    void SwapRows(int a, int b);
    void ScaleRow(int row, long double factor);
    /// Adds factor × row `source` to row `target`, from a column on.
    void AddRow(int source, int target, long double factor, int firstColumn = 0);

private:
    int rows_ = 0;
    int columns_ = 0;
    Vector cells_;
};

/// The x of matrix·x = rightSide, by Gaussian elimination with scaled rows and partial pivoting. Nothing when the
/// matrix is singular.
std::optional<Vector> SolveLinear(Matrix matrix, Vector rightSide);

} // namespace varnel::engine
