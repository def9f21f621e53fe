#include "engine/engine.h"

namespace olvar {

// Placeholder until the book lands: the records keep their stored order.
void Engine::SortBookOrder() {}

}  // namespace olvar
