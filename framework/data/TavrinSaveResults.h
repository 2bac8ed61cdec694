#pragma once

#include <cstdint>
#include <string>

/// The outcome of creating an actor.
enum class TavrinSaveResults : std::uint8_t {
  Success = 0,
  EmptyInput = 1,
  NameIsInvalid = 2,
  PlayerAlreadyExist = 3,
  UnknownError = 255,
};

std::string ToString(TavrinSaveResults result);
