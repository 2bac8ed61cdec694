#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/routines/Routine.h"

namespace engine {

class Behaviour;
class GameObject;
class Time;

/// Holds every started routine and resumes each in the frame phase its wait names.
/// Routines are resumed one by one from these passes, never by chains of routines
/// resuming each other, so a long run of immediately finished waits cannot overflow
/// the stack.
class RoutineRunner {
 public:
  explicit RoutineRunner(const Time& time) : _time(time) {}
  ~RoutineRunner();
  RoutineRunner(const RoutineRunner&) = delete;
  RoutineRunner& operator=(const RoutineRunner&) = delete;

  /// Runs the routine's first part now; refused while the host is not active.
  RoutineHandle Start(Behaviour& host, Routine routine);
  /// Ends the routine (and any routine it awaits). A routine that stops itself ends at
  /// its next wait.
  void Stop(RoutineHandle handle);
  void StopAllOf(const Behaviour& host);
  /// Ends the routines of every behaviour on this object (not its children).
  void StopAllOn(const GameObject& object);
  void StopAll();
  bool IsRunning(RoutineHandle handle) const;
  std::size_t Count() const { return _entries.size() - _finished; }
  const Time& GetTime() const { return _time; }

  void ResumeFixedStep();
  void ResumeFrame();
  void ResumeEndOfFrame();

  /// For the awaitables.
  void Suspend(Routine::promise_type& promise, RoutineWait wait);
  /// Starts `child` on the host of the routine that is running now; false when it
  /// finished at once.
  bool StartChild(Routine::Handle waiting, Routine child);

 private:
  enum class Pass { FixedStep, Frame, EndOfFrame };
  struct Entry {
    std::uint64_t id = 0;
    Routine::Handle handle;
    Ref<Behaviour> host;
    ObjectId hostObject;
    std::uint64_t parent = 0;
    std::uint64_t suspendedFrame = 0;
    bool running = false;
    bool stopRequested = false;
  };

  std::uint64_t Launch(Behaviour& host, Routine routine, std::uint64_t parent);
  void RunPass(Pass pass);
  bool IsDue(const Entry& entry, Pass pass) const;
  void Resume(std::size_t index);
  void Finish(std::size_t index);
  std::size_t IndexOf(std::uint64_t id) const;
  void Compact();

  const Time& _time;
  std::vector<Entry> _entries;
  std::size_t _finished = 0;
  std::uint64_t _nextId = 1;
  std::size_t _current = SIZE_MAX;
  int _running = 0;
};

}  // namespace engine
