/*
 * Starting a routine runs it up to its first wait; each awaitable then records in the promise what
 * it waits for, and the frame passes resume the routines whose wait is over. Entries stay sorted
 * by id, which lookups rely on. Finishing destroys the coroutine but leaves its entry with a null
 * handle, because calls further up the stack may hold indexes; such entries are removed later.
 * Awaiting a routine launches it as a child entry, and the parent polls for its end instead of
 * being resumed by it.
 */
#include "engine/routines/RoutineRunner.h"

#include <algorithm>

#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

RoutineRunner::~RoutineRunner() { StopAll(); }

// A refused routine is destroyed unrun along with the parameter. A returned handle may already
// name a finished routine, if it never waited.
RoutineHandle RoutineRunner::Start(Behaviour& host, Routine routine) {
  if (!host.GetGameObject().IsActiveInHierarchy()) {
    log::Warning("Routine refused: '" + host.GetGameObject().Name() + "' is inactive");
    return {};
  }
  return {Launch(host, std::move(routine), 0)};
}

std::uint64_t RoutineRunner::Launch(Behaviour& host, Routine routine, std::uint64_t parent) {
  Entry entry;
  entry.id = _nextId++;
  entry.handle = routine.Release();
  entry.host = &host;
  entry.hostObject = host.GetGameObject().Id();
  entry.parent = parent;
  // The awaitables reach the runner and their entry through the promise, so both must be set
  // before the first resume.
  entry.handle.promise().runner = this;
  entry.handle.promise().id = entry.id;
  ++host._routineCount;
  const std::uint64_t id = entry.id;
  _entries.push_back(entry);
  Resume(_entries.size() - 1);
  // A routine that finished in its first part leaves only finished entries behind it
  // (its own children ended with it): drop them now, so a long run of such routines
  // inside one resume does not pile up.
  while (!_entries.empty() && !_entries.back().handle) {
    _entries.pop_back();
    --_finished;
  }
  return id;
}

// False lets the waiting coroutine carry on without suspending. That happens when the child ended
// during launch, and also when the parent's entry or host is no longer found.
bool RoutineRunner::StartChild(Routine::Handle waiting, Routine child) {
  const std::size_t parentIndex = IndexOf(waiting.promise().id);
  Behaviour* host = parentIndex < _entries.size() ? _entries[parentIndex].host.Get() : nullptr;
  if (host == nullptr) return false;
  const std::uint64_t childId = Launch(*host, std::move(child), waiting.promise().id);
  if (!IsRunning({childId})) return false;
  RoutineWait wait;
  wait.kind = RoutineWait::Kind::Routine;
  wait.routine = {childId};
  Suspend(waiting.promise(), wait);
  return true;
}

void RoutineRunner::Suspend(Routine::promise_type& promise, RoutineWait wait) {
  promise.wait = std::move(wait);
  const std::size_t index = IndexOf(promise.id);
  // The stamp holds back the frame pass: a `Seconds(0)` wait begun in frame 7 ends in frame 8 at
  // the earliest.
  if (index < _entries.size()) _entries[index].suspendedFrame = _time.FrameCount();
}

void RoutineRunner::Stop(RoutineHandle handle) {
  const std::size_t index = IndexOf(handle.id);
  if (index < _entries.size()) Finish(index);
}

void RoutineRunner::StopAllOf(const Behaviour& host) {
  for (std::size_t i = 0; i < _entries.size(); ++i) {
    if (_entries[i].handle && _entries[i].host.Get() == &host) Finish(i);
  }
}

void RoutineRunner::StopAllOn(const GameObject& object) {
  for (std::size_t i = 0; i < _entries.size(); ++i) {
    // Compares the object id stored at launch, so the behaviour itself need not be reachable.
    if (_entries[i].handle && _entries[i].hostObject == object.Id()) Finish(i);
  }
}

void RoutineRunner::StopAll() {
  for (std::size_t i = 0; i < _entries.size(); ++i) {
    if (_entries[i].handle) Finish(i);
  }
  Compact();
}

bool RoutineRunner::IsRunning(RoutineHandle handle) const {
  const std::size_t index = IndexOf(handle.id);
  // A routine told to stop counts as ended even while its code is still running.
  return index < _entries.size() && !_entries[index].stopRequested;
}

void RoutineRunner::ResumeFixedStep() { RunPass(Pass::FixedStep); }
void RoutineRunner::ResumeFrame() { RunPass(Pass::Frame); }
void RoutineRunner::ResumeEndOfFrame() { RunPass(Pass::EndOfFrame); }

void RoutineRunner::RunPass(Pass pass) {
  // Routines started during the pass wait for the next one.
  const std::size_t count = _entries.size();
  for (std::size_t i = 0; i < count; ++i) {
    if (_entries[i].handle && !_entries[i].running && IsDue(_entries[i], pass)) Resume(i);
  }
  Compact();
}

bool RoutineRunner::IsDue(const Entry& entry, Pass pass) const {
  using Kind = RoutineWait::Kind;
  const RoutineWait& wait = entry.handle.promise().wait;
  switch (pass) {
    case Pass::FixedStep:
      return wait.kind == Kind::FixedStep;
    case Pass::EndOfFrame:
      return wait.kind == Kind::EndOfFrame;
    case Pass::Frame:
      break;
  }
  // Frame waits never resume in the frame in which they began.
  if (entry.suspendedFrame >= _time.FrameCount()) return false;
  switch (wait.kind) {
    case Kind::NextFrame:
      return true;
    case Kind::ScaledTime:
      // The tolerance keeps rounding from costing a whole frame: a clock at 1.9999999999 passes
      // for a deadline of 2.0.
      return _time.TimeSinceStart() + 1e-9 >= wait.until;
    case Kind::RealTime:
      return _time.RealTimeSinceStart() + 1e-9 >= wait.until;
    case Kind::Operation:
      return !wait.operation || wait.operation->IsDone();
    case Kind::Routine:
      // True whether the child returned, was stopped or threw. A parent comes before its child in
      // the entries, so when the child ends in this pass the parent goes on in the next frame's.
      return !IsRunning(wait.routine);
    default:
      return false;
  }
}

void RoutineRunner::Resume(std::size_t index) {
  const std::size_t outer = _current;
  _current = index;
  _entries[index].running = true;
  ++_running;
  // Taken by value: resuming may start routines, which moves the entries.
  const Routine::Handle handle = _entries[index].handle;
  handle.resume();
  --_running;
  _current = outer;
  // Indexed afresh, since a reference taken before the resume could dangle once the vector has
  // grown. Clearing `running` must come before `Finish`, which otherwise only notes the request.
  _entries[index].running = false;
  if (handle.done() || _entries[index].stopRequested) Finish(index);
}

void RoutineRunner::Finish(std::size_t index) {
  Entry& entry = _entries[index];
  if (!entry.handle) return;
  // A coroutine may be destroyed only while suspended, so the stop is noted here and carried out
  // by `Resume` when control returns to it.
  if (entry.running) {
    entry.stopRequested = true;
    return;
  }
  const std::uint64_t id = entry.id;
  entry.handle.destroy();
  entry.handle = nullptr;
  // Balances the increment made at launch; the host may be gone by now.
  if (Behaviour* host = entry.host.Get()) --host->_routineCount;
  ++_finished;
  // A routine that awaited another takes it along; children always come later.
  for (std::size_t i = index + 1; i < _entries.size(); ++i) {
    if (_entries[i].handle && _entries[i].parent == id) Finish(i);
  }
}

// Gives SIZE_MAX for id 0, unknown ids and finished entries, so callers need only compare the
// result with the size.
std::size_t RoutineRunner::IndexOf(std::uint64_t id) const {
  if (id == 0) return SIZE_MAX;
  // Ids grow with the index, so a binary search finds the entry.
  const auto found = std::lower_bound(_entries.begin(), _entries.end(), id,
                                      [](const Entry& entry, std::uint64_t wanted) { return entry.id < wanted; });
  if (found == _entries.end() || found->id != id || !found->handle) return SIZE_MAX;
  return static_cast<std::size_t>(found - _entries.begin());
}

void RoutineRunner::Compact() {
  // Erasing shifts indexes, and a `Resume` in progress still needs its own, so this waits until no
  // routine runs.
  if (_running > 0 || _finished == 0) return;
  std::erase_if(_entries, [](const Entry& entry) { return !entry.handle; });
  _finished = 0;
}

// Returning normally sends the coroutine to its final suspend point, so an exception ends the
// routine as a return would, and a parent awaiting it goes on.
void Routine::promise_type::unhandled_exception() {
  try {
    // Rethrows the exception being handled, to sort it by type.
    throw;
  } catch (const std::exception& error) {
    log::Error(std::string("Routine ended by an exception: ") + error.what());
  } catch (...) {
    log::Error("Routine ended by an unknown exception");
  }
}

bool RoutineAwaiter::await_suspend(Routine::Handle waiting) {
  return waiting.promise().runner->StartChild(waiting, std::move(_routine));
}

namespace {

void SuspendFor(Routine::Handle routine, RoutineWait::Kind kind, double until = 0.0) {
  RoutineWait wait;
  wait.kind = kind;
  wait.until = until;
  routine.promise().runner->Suspend(routine.promise(), std::move(wait));
}

}  // namespace

void NextFrame::await_suspend(Routine::Handle routine) const { SuspendFor(routine, RoutineWait::Kind::NextFrame); }
void EndOfFrame::await_suspend(Routine::Handle routine) const { SuspendFor(routine, RoutineWait::Kind::EndOfFrame); }
void FixedStep::await_suspend(Routine::Handle routine) const { SuspendFor(routine, RoutineWait::Kind::FixedStep); }

void Seconds::await_suspend(Routine::Handle routine) const {
  const Time& time = routine.promise().runner->GetTime();
  // The deadline is fixed when the wait begins: `Seconds(2.5)` awaited at 10.0 is over at 12.5.
  SuspendFor(routine, RoutineWait::Kind::ScaledTime, time.TimeSinceStart() + _seconds);
}

void RealSeconds::await_suspend(Routine::Handle routine) const {
  const Time& time = routine.promise().runner->GetTime();
  SuspendFor(routine, RoutineWait::Kind::RealTime, time.RealTimeSinceStart() + _seconds);
}

void OperationAwaiter::await_suspend(Routine::Handle routine) const {
  RoutineWait wait;
  wait.kind = RoutineWait::Kind::Operation;
  // The copy shares its state with the producer's operation, so polling it sees the completion.
  wait.operation = _operation;
  routine.promise().runner->Suspend(routine.promise(), std::move(wait));
}

}  // namespace engine
