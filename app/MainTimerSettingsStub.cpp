// Stands in for the settings store until it is built: the colour commands
// call SaveSettings, which writes nothing yet. The store's own definition
// replaces this file.
#include "app/MainTimer.h"

void TfrmMainTimer::SaveSettings()
{
}
