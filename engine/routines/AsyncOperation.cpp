/*
 * Writes the outcome of an operation into the state its copies share, so a waiting holder sees
 * what the producer reports.
 */
#include "engine/routines/AsyncOperation.h"

namespace engine {

AsyncOperation::AsyncOperation() : _state(std::make_shared<State>()) {}

AsyncOperation AsyncOperation::Completed(bool succeeded) {
  AsyncOperation operation;
  operation.Complete(succeeded);
  return operation;
}

void AsyncOperation::Complete(bool succeeded) {
  _state->done = true;
  _state->succeeded = succeeded;
  _state->progress = 1.0f;
}

}  // namespace engine
