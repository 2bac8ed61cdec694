/*
 * Stores two values by moving both arguments into place, so move-only types work; the accessors
 * return references that must not outlive the tuple.
 */
#pragma once

#include <utility>

/// Two values kept together.
template <typename TFirst, typename TSecond>
class Tuple {
 public:
  Tuple(TFirst first, TSecond second) : _first(std::move(first)), _second(std::move(second)) {}

  static Tuple New(TFirst first, TSecond second) { return Tuple(std::move(first), std::move(second)); }

  const TFirst& First() const { return _first; }
  const TSecond& Second() const { return _second; }

 private:
  TFirst _first;
  TSecond _second;
};
