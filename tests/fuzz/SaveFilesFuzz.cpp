// Reads the input as a save container file and as the actor list, and checks that a
// text either is refused or reads back the same after it is written again.
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "framework/data/TavrinSaveContainer.h"
#include "framework/data/TavrinSavedActor.h"

namespace {

// Each input goes through two independent round trips: parse, write, parse again, then compare the
// two results. A refused text is a normal end, while a broken expectation aborts the process,
// which the fuzzer reports as a crash. The container and the actor list share nothing but the
// input.
void Require(bool condition) {
  if (!condition) std::abort();
}

const TavrinSaveContainerInfo INFO{4, "PlayerManual", false, false};

void ContainerFile(std::string_view text) {
  TavrinSaveContainer container(INFO);
  container.AddKey("before");
  std::string error;
  if (!container.Deserialize(text, error)) {
    // The key added beforehand is a marker: a refused text must leave the container's earlier
    // content in place.
    Require(container.ContainsKey("before"));
    return;
  }
  // Each value is read as all four types, whatever it holds. The results are dropped, as the reads
  // only have to survive a mismatch.
  for (const auto& [key, value] : container.SavedItems()) {
    container.TryGetItem<std::int64_t>(key, 0);
    container.TryGetItem<double>(key, 0.0);
    container.TryGetItem<std::string>(key, "");
    container.TryGetItem<bool>(key, std::optional<bool>());
  }
  const std::string written = container.Serialize(false);
  TavrinSaveContainer again(INFO);
  Require(again.Deserialize(written, error));
  Require(again.SavedKeys() == container.SavedKeys());
  Require(again.SavedItems() == container.SavedItems());
}

void ActorList(std::string_view text) {
  std::string error;
  const auto actors = TavrinSavedActor::ListFromJson(text, error);
  if (!actors) return;
  const auto again = TavrinSavedActor::ListFromJson(TavrinSavedActor::ListToJson(*actors), error);
  // Equal sizes are required first, so that the index below stays in range for both lists.
  Require(again.has_value() && again->size() == actors->size());
  for (std::size_t i = 0; i < actors->size(); ++i) {
    using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;
    Require((*again)[i].ActorName == (*actors)[i].ActorName);
    Require((*again)[i].Description == (*actors)[i].Description);
    // Times are compared in whole ticks of 100 ns: 150 ns and 199 ns both floor to 1 and count as
    // equal, 200 ns does not.
    Require(std::chrono::floor<Ticks>((*again)[i].CreatedOn) == std::chrono::floor<Ticks>((*actors)[i].CreatedOn));
    Require(std::chrono::floor<Ticks>((*again)[i].LastSavedOn) == std::chrono::floor<Ticks>((*actors)[i].LastSavedOn));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The length is passed along because the input has no closing zero and may contain zero bytes.
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  ContainerFile(text);
  ActorList(text);
  return 0;
}
