// The report form's layout: its controls, their ids and places.
#include "dr/cdr.h"
#include "exec/dialog_file.h"

PlatformDialogTemplate DrFormTemplate() { return BuiltInDialog("report-form"); }
