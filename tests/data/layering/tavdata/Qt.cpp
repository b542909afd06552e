#include <QString>
#include <string>
#include "core/Shared.h"
