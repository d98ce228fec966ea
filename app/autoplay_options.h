#pragma once
// The autoplay bot's command-line options: --autoplay, --missions, --difficulty.
namespace CLI {
class App;
}

namespace tf {

struct AppOptions;

void AddAutoplayOptions(CLI::App& app, AppOptions& o);

}  // namespace tf
