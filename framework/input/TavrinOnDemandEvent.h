#pragma once

#include <utility>

#include "engine/core/Event.h"

/// A second entry to a class-wide subscriber list: subscribing here adds the handler to
/// the same list and then asks `Service::AdditionControl()` for a live, active service,
/// creating it when there is none. Unsubscribing only removes, through either entry.
template <typename Service, typename... Args>
class TavrinOnDemandEvent {
 public:
  explicit TavrinOnDemandEvent(engine::Event<Args...>& list) : _list(list) {}
  TavrinOnDemandEvent(const TavrinOnDemandEvent&) = delete;
  TavrinOnDemandEvent& operator=(const TavrinOnDemandEvent&) = delete;

  engine::EventToken Subscribe(typename engine::Event<Args...>::Handler handler) {
    const engine::EventToken token = _list.Subscribe(std::move(handler));
    Service::AdditionControl();
    return token;
  }
  template <typename Owner>
  engine::EventToken Subscribe(Owner* owner, void (Owner::*method)(Args...)) {
    const engine::EventToken token = _list.Subscribe(owner, method);
    Service::AdditionControl();
    return token;
  }
  void Unsubscribe(engine::EventToken token) { _list.Unsubscribe(token); }
  void Unsubscribe(const void* owner) { _list.Unsubscribe(owner); }

 private:
  engine::Event<Args...>& _list;
};
