#pragma once
// A rectangular two-dimensional array, rows by columns, stored row by row.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace Orvane::Utility::GenericUtilities {

template <class T>
class Array2D {
 public:
  Array2D() = default;
  // Negative sizes count as 0.
  Array2D(int32_t rows, int32_t columns, const T& value = T())
      : _rows(std::max(rows, 0)),
        _columns(std::max(columns, 0)),
        _items(static_cast<size_t>(_rows) * static_cast<size_t>(_columns), value) {}

  // The size of a dimension: 0 for rows, 1 for columns.
  int32_t GetLength(int dimension) const { return dimension == 0 ? _rows : _columns; }
  T& operator()(int32_t row, int32_t column) { return _items[Index(row, column)]; }
  const T& operator()(int32_t row, int32_t column) const { return _items[Index(row, column)]; }

 private:
  size_t Index(int32_t row, int32_t column) const {
    return static_cast<size_t>(row) * static_cast<size_t>(_columns) + static_cast<size_t>(column);
  }

  int32_t _rows = 0, _columns = 0;
  std::vector<T> _items;
};

}  // namespace Orvane::Utility::GenericUtilities
