#pragma once

#include <utility>
#include <vector>

/// Small helpers on the standard containers.
class Extensions {
 public:
  /// Removes the last element of a non-empty list and returns it.
  template <typename T>
  static T Pop(std::vector<T>& list) {
    T last = std::move(list.back());
    list.pop_back();
    return last;
  }
};
