#pragma once
#include <string>

#include "betting/BetList.h"
#include "core/Shared.h"
