/*
 * Makes the component known to the engine and binds its three fields to names.
 */
#include "framework/data/TavrinSavedObject.h"

namespace {

const bool registered = engine::RegisterComponent<TavrinSavedObject>("TavrinSavedObject");

}  // namespace

// The strings are the names the data uses, so they must keep their spelling even if a member is
// renamed.
void TavrinSavedObject::DeclareFields(engine::FieldList<TavrinSavedObject>& fields) {
  fields
      .Enum("SaveContaier", &TavrinSavedObject::SaveContaier,
            {{"Settings", TSC::Settings},
             {"GlobalAutomatic", TSC::GlobalAutomatic},
             {"GlobalManual", TSC::GlobalManual},
             {"PlayerAutomatic", TSC::PlayerAutomatic},
             {"PlayerManual", TSC::PlayerManual},
             {"All", TSC::All}})
      .Add("Key", &TavrinSavedObject::Key)
      .Add("HasValue", &TavrinSavedObject::HasValue);
}
