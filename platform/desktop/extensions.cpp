/*
 * Writes trace lines to a stream held by reference, which must outlive the object.
 */
#include "platform/desktop/extensions.h"

namespace rt::desktop {

void StreamTrace::trace(const std::string& line) { out_ << line << std::endl; }

}  // namespace rt::desktop
