/*
 * Sends reads and writes to the bound functions when there are some, otherwise to a kept string.
 * Bind does not pass the kept name on, so a binder that wants it must call Get first.
 */
#include "framework/core/TavrinCurrentLanguage.h"

#include <utility>

namespace {

struct Binding {
  std::string kept;
  std::function<std::string()> get;
  std::function<void(std::string)> set;
};

Binding& State() {
  static Binding binding;
  return binding;
}

}  // namespace

std::string TavrinCurrentLanguage::Get() { return State().get ? State().get() : State().kept; }

void TavrinCurrentLanguage::Set(std::string language) {
  if (State().set) {
    State().set(std::move(language));
  } else {
    State().kept = std::move(language);
  }
}

void TavrinCurrentLanguage::Bind(std::function<std::string()> get, std::function<void(std::string)> set) {
  State().get = std::move(get);
  State().set = std::move(set);
}
