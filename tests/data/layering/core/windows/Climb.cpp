#include "app/windows/frmMain.h"
#include "core/windows/Twips.h"
#include <QWidget>
