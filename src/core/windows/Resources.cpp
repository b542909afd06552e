/*
 * Registers the bundled Qt resource file once per process.
 */
#include "core/windows/Resources.h"

#include <QtGlobal>

static void registerSorvantaResources() {
  Q_INIT_RESOURCE(sorvanta);
}

namespace sv {

void initWindowResources() {
  // A function-local static is initialised only once, so repeated calls register once.
  static const bool done = (registerSorvantaResources(), true);
  (void)done;
}

}  // namespace sv
