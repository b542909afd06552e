#include "app/Application.h"
#include "betting/BetList.h"
