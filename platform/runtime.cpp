/*
 * Keeps the one live Runtime in a file-wide pointer, through which current(), find() and trace()
 * reach it. The constructor sets it last, and the destructor clears it once the stage is empty.
 */
#include "runtime.h"

#include <stdexcept>

namespace rt {

namespace {
Runtime* currentRuntime = nullptr;
}

Runtime::Runtime(std::shared_ptr<Library> library, Services services)
    : library_(std::move(library)),
      services_(std::move(services)),
      stage_(std::make_shared<Stage>(kStageWidth, kStageHeight)),
      app_(std::make_shared<RuntimeApp>()) {
    // Throwing here leaves the running instance registered, since the destructor of an object that
    // was never completed does not run.
    if (currentRuntime) throw std::logic_error("a Runtime already exists; only one may run at a time");
    currentRuntime = this;
}

Runtime::~Runtime() {
    // Tear the tree down while the runtime is still reachable from destructors.
    while (stage_->numChildren() > 0) stage_->removeChildAt(stage_->numChildren() - 1);
    currentRuntime = nullptr;
}

Runtime& Runtime::current() {
    if (!currentRuntime) throw std::logic_error("no Runtime is running");
    return *currentRuntime;
}

Runtime* Runtime::find() { return currentRuntime; }

void trace(const std::string& line) {
    auto& console = Runtime::current().services().trace;
    if (console) console->trace(line);
}

}  // namespace rt
