#pragma once

#include <memory>
#include <string>

#include "library.h"
#include "runtime_app.h"
#include "services.h"
#include "stage.h"

namespace rt {

// The running platform: the stage, the running application, the asset
// library and the services. One exists at a time; game classes reach it
// through current().
class Runtime {
public:
    static constexpr double kStageWidth = 1024;
    static constexpr double kStageHeight = 600;
    static constexpr int kFramesPerSecond = 24;

    Runtime(std::shared_ptr<Library> library, Services services);
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime& current();
    // The running one, or null when none runs.
    static Runtime* find();

    Stage& stage() { return *stage_; }
    RuntimeApp& app() { return *app_; }
    const std::shared_ptr<RuntimeApp>& appPtr() { return app_; }
    Library& library() { return *library_; }
    Services& services() { return services_; }

private:
    std::shared_ptr<Library> library_;
    Services services_;
    std::shared_ptr<Stage> stage_;
    std::shared_ptr<RuntimeApp> app_;
};

// Writes one line to the trace console.
void trace(const std::string& line);

}  // namespace rt
