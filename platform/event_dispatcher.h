#pragma once

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "event.h"

namespace rt {

using Handler = std::function<void(Event&)>;

// Names one registration of a closure, for removing it again.
using ListenerId = std::uint64_t;

// Listeners per event type. A handler is either a method of an object (the same
// object and method is the same handler, registered at most once) or a closure
// (each registration a new handler).
//
// Who keeps whom alive: display objects hold the owners of their method
// listeners weakly, because the owner is normally an ancestor that owns the
// object and a strong reference would form a cycle. Non-display dispatchers
// (the running application, save requests) hold them strongly: a registration
// there keeps its owner alive, as a listener on a long-lived service must.
class EventDispatcher : public std::enable_shared_from_this<EventDispatcher> {
public:
    EventDispatcher() = default;
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;
    virtual ~EventDispatcher() = default;

    // T is the owner's class, itself an event dispatcher. Registration may happen
    // in the owner's constructor, before any shared pointer to it exists.
    template <class T>
    void addEventListener(EventType type, T* owner, void (T::*method)(Event&)) {
        std::weak_ptr<char> life = owner->EventDispatcher::lifeToken_;
        EventDispatcher* base = owner;
        std::shared_ptr<void> strong;
        if (holdsOwnersStrongly()) strong = base->weak_from_this().lock();
        addMethod(type, methodKey(owner, method),
                  [life, owner, base, method](Event& e) {
                      if (life.expired()) return;
                      auto keepAlive = base->weak_from_this().lock();
                      (owner->*method)(e);
                  },
                  std::move(strong));
    }

    template <class T>
    void removeEventListener(EventType type, T* owner, void (T::*method)(Event&)) {
        removeMethod(type, methodKey(owner, method));
    }

    ListenerId addEventListener(EventType type, Handler closure);
    void removeEventListener(EventType type, ListenerId id);

    bool hasEventListener(EventType type) const;
    std::size_t listenerCount(EventType type) const;

    // Runs this object's listeners for the event, in registration order, with
    // event.currentTarget set to this object. A listener added while it runs
    // waits for the next event; one removed while it runs does not run.
    void dispatchHere(Event& event);

protected:
    virtual bool holdsOwnersStrongly() const { return true; }

private:
    struct Listener {
        EventType type;
        std::string methodKey;  // empty for closures
        ListenerId id = 0;
        Handler call;
        std::shared_ptr<void> strongOwner;
        bool removed = false;
    };

    template <class T, class M>
    static std::string methodKey(T* owner, M method) {
        std::string key(reinterpret_cast<const char*>(&owner), sizeof owner);
        key.append(reinterpret_cast<const char*>(&method), sizeof method);
        key.append(typeid(M).name());
        return key;
    }

    void addMethod(EventType type, const std::string& key, Handler call, std::shared_ptr<void> strongOwner);
    void removeMethod(EventType type, const std::string& key);

    std::vector<std::shared_ptr<Listener>> listeners_;
    // Expires with this object, so listeners of a destroyed owner never run.
    std::shared_ptr<char> lifeToken_ = std::make_shared<char>();
    static ListenerId nextId_;
};

}  // namespace rt
