#include "tavdata/windows/frmLzh.h"
#include "racecard/MeetingList.h"
#include "core/windows/Twips.h"
