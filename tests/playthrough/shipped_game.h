#pragma once

#include <memory>
#include <string>

#include "app/game_components.h"
#include "app/session.h"
#include "hosts/headless/headless_host.h"
#include "hosts/kit/letterbox.h"

namespace zipai::testing {

// The shipped game on the headless host, wired as the programs wire it, its canvas shaped for a phone of
// the given pixels. Check `error()` before playing.
struct ShippedGame {
    ComponentRegistry registry;
    app::Args args;
    std::unique_ptr<app::Session> session;
    std::unique_ptr<headless::HeadlessHost> host;
    kit::CanvasSize canvas;

    ShippedGame(int width, int height) {
        registerAllComponents(registry);
        args.options["content"] = ZIPAI_CONTENT_DIR;
        session = std::make_unique<app::Session>(registry, args, "zipai");
        host = std::make_unique<headless::HeadlessHost>(registry, 1);
        if (!session->error().empty()) return;
        for (const std::string& problem : session->attach(host->engine()))
            attached_ += (attached_.empty() ? "" : "; ") + problem;
        if (attached_.empty())
            canvas = kit::shapeCanvas(host->engine(), kit::canvasSizeOf(host->engine()), width, height);
    }
    std::string error() const { return session->error().empty() ? attached_ : session->error(); }
    Engine& engine() { return host->engine(); }

  private:
    std::string attached_;
};

}  // namespace zipai::testing
