/*
 * Keeps an object's listeners in registration order and runs those that match an event. Method
 * listeners are told apart by a key, closures by a number. Dispatch works on a copy of the
 * matching records, so handlers may add or remove listeners while it runs; the removed flag on the
 * shared record tells a running dispatch to skip it.
 */
#include "event_dispatcher.h"

#include <algorithm>

#include "display_object.h"

namespace rt {

// Starts at 1 because 0 marks method listeners. The counter is shared by all dispatchers, so an id
// is not reused on another object.
ListenerId EventDispatcher::nextId_ = 1;

const char* eventTypeName(EventType type) {
    switch (type) {
        case EventType::Click: return "click";
        case EventType::MouseDown: return "mouseDown";
        case EventType::MouseUp: return "mouseUp";
        case EventType::KeyDown: return "keyDown";
        case EventType::Activate: return "activate";
        case EventType::Complete: return "complete";
    }
    return "?";
}

DisplayObject* Event::currentObject() const { return dynamic_cast<DisplayObject*>(currentTarget); }

void EventDispatcher::addMethod(EventType type, const std::string& key, Handler call,
                                std::shared_ptr<void> strongOwner) {
    // Registering the same method again changes nothing: the first record keeps its place in the
    // order.
    for (const auto& l : listeners_)
        if (l->type == type && l->methodKey == key) return;
    auto l = std::make_shared<Listener>();
    l->type = type;
    l->methodKey = key;
    l->call = std::move(call);
    l->strongOwner = std::move(strongOwner);
    listeners_.push_back(std::move(l));
}

void EventDispatcher::removeMethod(EventType type, const std::string& key) {
    auto it = std::find_if(listeners_.begin(), listeners_.end(),
                           [&](const auto& l) { return l->type == type && l->methodKey == key; });
    if (it == listeners_.end()) return;
    (*it)->removed = true;
    listeners_.erase(it);
}

ListenerId EventDispatcher::addEventListener(EventType type, Handler closure) {
    auto l = std::make_shared<Listener>();
    l->type = type;
    l->id = nextId_++;
    l->call = std::move(closure);
    listeners_.push_back(l);
    return l->id;
}

void EventDispatcher::removeEventListener(EventType type, ListenerId id) {
    // The test for 0 keeps a caller with an unset id from removing a method listener.
    auto it = std::find_if(listeners_.begin(), listeners_.end(),
                           [&](const auto& l) { return l->type == type && l->id == id && id != 0; });
    if (it == listeners_.end()) return;
    (*it)->removed = true;
    listeners_.erase(it);
}

bool EventDispatcher::hasEventListener(EventType type) const { return listenerCount(type) > 0; }

std::size_t EventDispatcher::listenerCount(EventType type) const {
    return static_cast<std::size_t>(
        std::count_if(listeners_.begin(), listeners_.end(), [&](const auto& l) { return l->type == type; }));
}

void EventDispatcher::dispatchHere(Event& event) {
    std::vector<std::shared_ptr<Listener>> snapshot;
    for (const auto& l : listeners_)
        if (l->type == event.type) snapshot.push_back(l);
    if (snapshot.empty()) return;
    // Keep this object alive even if a handler drops the last other reference.
    std::shared_ptr<EventDispatcher> keepAlive = weak_from_this().lock();
    event.currentTarget = this;
    for (const auto& l : snapshot) {
        // Checked just before each call, since an earlier handler in this same run may have
        // removed the listener.
        if (l->removed) continue;
        Handler call = l->call;  // the handler may remove (and so destroy) its own record
        call(event);
        if (event.isImmediateStopped()) break;
    }
}

}  // namespace rt
