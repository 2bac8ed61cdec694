/*
 * Puts the goal into a fixed text, or returns the pattern unfilled when formatting yields nothing.
 */
#include "framework/data/DefaultMultiplerObjective.h"

#include "framework/core/TavrinFormat.h"

std::string DefaultMultiplerObjective::Stringify() const {
  return TavrinFormat::TryFormat("Do XXX {0} times!", MaximumProgress()).value_or("Do XXX {0} times!");
}
