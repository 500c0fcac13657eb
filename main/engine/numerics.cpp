#include "main/engine/numerics.h"

#include <algorithm>
#include <numeric>

namespace varnel::engine {
namespace {

/// The balances of a major ion and of a trace metal differ by many orders of magnitude.
void EquilibrateRows(Matrix& matrix, Vector& rightSide) {
    for (int row = 0; row < matrix.Rows(); ++row) {
        long double largest = 0;
        for (int column = 0; column < matrix.Columns(); ++column)
            largest = std::max(largest, std::abs(matrix(row, column)));
        if (largest > 0) {
            matrix.ScaleRow(row, 1 / largest);
            rightSide[row] /= largest;
        }
    }
}

bool MakeTriangular(Matrix& matrix, Vector& rightSide) {
    for (int column = 0; column < matrix.Columns(); ++column) {
        int pivot = column;
        for (int row = column + 1; row < matrix.Rows(); ++row)
            if (std::abs(matrix(row, column)) > std::abs(matrix(pivot, column)))
                pivot = row;
        if (!std::isnormal(matrix(pivot, column)))
            return false;
        matrix.SwapRows(pivot, column);
        std::swap(rightSide[pivot], rightSide[column]);
        for (int row = column + 1; row < matrix.Rows(); ++row) {
            if (matrix(row, column) == 0)
                continue;
            const long double factor = -matrix(row, column) / matrix(column, column);
            matrix.AddRow(column, row, factor, column + 1);
            rightSide[row] += factor * rightSide[column];
        }
    }
    return true;
}

} // namespace

bool IsRelativelyEqual(long double a, long double b, long double criterion) {
    if (a == 0 || b == 0)
        return a == b || std::abs(a + b) < criterion - 1;
    return (a < 0) == (b < 0) && criterion * std::abs(a) >= std::abs(b) && criterion * std::abs(b) >= std::abs(a);
}

long double Dot(const Vector& a, const Vector& b) {
    return std::inner_product(a.begin(), a.end(), b.begin(), 0.0L);
}

long double LargestMagnitude(const Vector& values) {
    long double largest = 0;
    for (const long double value : values)
        if (std::isnan(value) || std::abs(value) > largest)
            largest = std::abs(value);
    return largest;
}

void Matrix::SwapRows(int a, int b) {
    if (a == b)
        return;
    for (int column = 0; column < columns_; ++column)
        std::swap((*this)(a, column), (*this)(b, column));
}

void Matrix::ScaleRow(int row, long double factor) {
    for (int column = 0; column < columns_; ++column)
        (*this)(row, column) *= factor;
}

void Matrix::AddRow(int source, int target, long double factor, int firstColumn) {
    for (int column = firstColumn; column < columns_; ++column)
        (*this)(target, column) += factor * (*this)(source, column);
}

std::optional<Vector> SolveLinear(Matrix matrix, Vector rightSide) {
    EquilibrateRows(matrix, rightSide);
    if (!MakeTriangular(matrix, rightSide))
        return std::nullopt;
    for (int row = matrix.Rows() - 1; row >= 0; --row) {
        long double rest = rightSide[row];
        for (int column = row + 1; column < matrix.Columns(); ++column)
            rest -= matrix(row, column) * rightSide[column];
        rightSide[row] = rest / matrix(row, row);
    }
    if (!std::isfinite(LargestMagnitude(rightSide)))
        return std::nullopt;
    return rightSide;
}

} // namespace varnel::engine
