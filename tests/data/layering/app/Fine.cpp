#include "betting/windows/BetTab.h"
#include "racecard/windows/MeetingsTab.h"
#include <QApplication>
