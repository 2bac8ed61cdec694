/*
 * Maps a category to its enumerator's name through a switch, and prints the underlying number for
 * a value outside the enum.
 */
#include "framework/data/TSC.h"

std::string ToString(TSC category) {
  switch (category) {
    case TSC::Settings: return "Settings";
    case TSC::GlobalAutomatic: return "GlobalAutomatic";
    case TSC::GlobalManual: return "GlobalManual";
    case TSC::PlayerAutomatic: return "PlayerAutomatic";
    case TSC::PlayerManual: return "PlayerManual";
    case TSC::All: return "All";
  }
  return std::to_string(static_cast<int>(category));
}
