/*
 * Dispatches a Complete event on the save request itself.
 */
#include "services.h"

namespace rt {

void SaveRequest::complete() {
    Event event(EventType::Complete);
    event.target = this;
    dispatchHere(event);
}

}  // namespace rt
