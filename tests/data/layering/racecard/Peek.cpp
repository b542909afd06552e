#include "racecard/windows/MeetingsTab.h"
#include "prediction/batch/Batch.h"
