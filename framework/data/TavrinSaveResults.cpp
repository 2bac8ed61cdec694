/*
 * Gives a result's enumerator name as text.
 */
#include "framework/data/TavrinSaveResults.h"

std::string ToString(TavrinSaveResults result) {
  switch (result) {
    case TavrinSaveResults::Success: return "Success";
    case TavrinSaveResults::EmptyInput: return "EmptyInput";
    case TavrinSaveResults::NameIsInvalid: return "NameIsInvalid";
    case TavrinSaveResults::PlayerAlreadyExist: return "PlayerAlreadyExist";
    case TavrinSaveResults::UnknownError: return "UnknownError";
  }
  // Reached for a value outside the enumerators: one cast from 7 gives "7".
  return std::to_string(static_cast<int>(result));
}
